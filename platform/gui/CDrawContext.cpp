/*
 * Turns the layer's drawing calls into cairo operations on one surface, keeping colours, font,
 * line settings, pen, clip and global alpha as context state that each call applies just before it
 * draws. Shapes go through fillThenStroke, which calls prepareFill or prepareStroke and then a
 * trace lambda that builds the fill path unshifted and the stroke path shifted half a pixel onto
 * pixel centres. appendPath replays graphics paths element by element, and text goes through
 * selectFont with a leak-sanitizer guard held around each call. Coordinates are checked with
 * usable first, and unusable input draws nothing.
 */
#include "CDrawContext.h"

#include <cmath>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "CBitmap.h"
#include "Utf8Text.h"

namespace
{
const double kPi = 3.14159265358979323846;

// cairo turns NaN and huge coordinates into garbage or an error state that
// stops all further drawing; such values never reach it.
bool usable(double inValue)
{
    // Rejects NaN and infinity through isfinite, and any magnitude from 1e7 up.
    return std::isfinite(inValue) && std::fabs(inValue) < 1e7;
}
bool usable(const CPoint& inPoint)
{
    return usable(inPoint.x) && usable(inPoint.y);
}
bool usable(const CRect& inRect)
{
    return usable(inRect.left) && usable(inRect.top) && usable(inRect.right) &&
           usable(inRect.bottom);
}

double radians(double inDegrees)
{
    return inDegrees * kPi / 180.0;
}

// Adds the arc of the ellipse inscribed in inRect to the current path.
void appendEllipseArc(cairo_t* inCairo, const CRect& inRect, double inStart, double inEnd,
                      bool inClockwise)
{
    double rx = inRect.getWidth() / 2;
    double ry = inRect.getHeight() / 2;
    // The negated tests also reject NaN radii; a zero-width rectangle adds nothing to the path.
    if (!(rx > 0) || !(ry > 0))
        return; // a zero scale would put cairo into its error state
    // The translation and scale map the unit circle onto the ellipse only while the path is built.
    // Restoring afterwards leaves the path in device space, so a later stroke uses the unscaled
    // line width. For (0,0,20,10) the centre is (10,5) with radii 10 and 5.
    cairo_save(inCairo);
    cairo_translate(inCairo, inRect.left + rx, inRect.top + ry);
    cairo_scale(inCairo, rx, ry);
    if (inClockwise)
        cairo_arc(inCairo, 0, 0, 1, inStart, inEnd);
    else
        cairo_arc_negative(inCairo, 0, 0, 1, inStart, inEnd);
    cairo_restore(inCairo);
}

// The rectangle through the centres of inRect's outermost pixels, where a
// one-pixel outline of it is stroked.
CRect outlineOf(const CRect& inRect)
{
    // For (0,0,10,10) this gives (0.5,0.5,9.5,9.5), so a one-pixel stroke covers pixel columns 0
    // and 9 exactly.
    return CRect(inRect.left + 0.5, inRect.top + 0.5, inRect.right - 0.5, inRect.bottom - 0.5);
}
} // namespace

// The surface takes its own cairo reference, released in the destructor.
CDrawContext::CDrawContext(cairo_surface_t* inSurface, CCoord inWidth, CCoord inHeight)
    : mSurface(cairo_surface_reference(inSurface)),
      mCairo(cairo_create(mSurface)),
      mWidth(inWidth),
      mHeight(inHeight),
      mClip(0, 0, inWidth, inHeight),
      mFont(kNormalFont),
      mFontSize(kNormalFont->getSize()),
      mFontStyle(kNormalFont->getStyle())
{
    // The stock font is remembered here and the current font is forgotten in the destructor, so
    // each remember is matched whatever setFont did in between.
    mFont->remember();
    applyClip();
}

CDrawContext::~CDrawContext()
{
    mFont->forget();
    cairo_destroy(mCairo);
    cairo_surface_destroy(mSurface);
}

bool CDrawContext::isTypeOf(const char* inName) const
{
    return (inName && std::strcmp(inName, "CDrawContext") == 0) || CBaseObject::isTypeOf(inName);
}

void CDrawContext::setLineWidth(CCoord inWidth)
{
    // Negative, NaN or huge widths keep the old width; 0 is stored, but prepareStroke draws it as
    // 1.
    if (usable(inWidth) && inWidth >= 0)
        mLineWidth = inWidth;
}

void CDrawContext::setFont(const CFontRef inFont, const CCoord& inSize, const int32_t& inStyle)
{
    if (!inFont)
        return;
    // Remembering the new font before forgetting the old one keeps its count from dropping when
    // the same font is passed again.
    inFont->remember();
    mFont->forget();
    mFont = inFont;
    // A non-positive or unusable size falls back to the font's own size, and a negative style
    // falls back to its own style.
    mFontSize = (inSize > 0 && usable(inSize)) ? inSize : inFont->getSize();
    mFontStyle = inStyle >= 0 ? inStyle : inFont->getStyle();
}

void CDrawContext::setGlobalAlpha(float inAlpha)
{
    // NaN is ignored; other values are clamped, so 1.5 becomes 1 and -2 becomes 0.
    if (std::isfinite(inAlpha))
        mGlobalAlpha = inAlpha < 0 ? 0 : (inAlpha > 1 ? 1 : inAlpha);
}

void CDrawContext::setClipRect(const CRect& inClip)
{
    if (!usable(inClip))
        return;
    mClip = inClip;
    mClip.normalize();
    applyClip();
}

void CDrawContext::resetClipRect()
{
    mClip = CRect(0, 0, mWidth, mHeight);
    applyClip();
}

void CDrawContext::applyClip()
{
    // Resetting first makes every clip replace the last one instead of intersecting with it;
    // cairo_clip consumes the rectangle path.
    cairo_reset_clip(mCairo);
    cairo_new_path(mCairo);
    cairo_rectangle(mCairo, mClip.left, mClip.top, mClip.getWidth(), mClip.getHeight());
    cairo_clip(mCairo);
}

void CDrawContext::setSourceColor(const CColor& inColor)
{
    // Global alpha scales only the alpha channel: alpha 128 at global alpha 0.5 gives about 0.25.
    cairo_set_source_rgba(mCairo, inColor.red / 255.0, inColor.green / 255.0, inColor.blue / 255.0,
                          inColor.alpha / 255.0 * mGlobalAlpha);
}

void CDrawContext::prepareStroke()
{
    cairo_new_path(mCairo);
    setSourceColor(mFrameColor);
    cairo_set_line_width(mCairo, mLineWidth > 0 ? mLineWidth : 1);
    // With anti-aliasing off, a solid one-pixel line from (0,0) to (4,0) is traced from 0.5 to 4.5
    // and its square caps reach 0 to 5, so pixels 0 through 4 light.
    cairo_set_antialias(mCairo,
                        mDrawMode == kAliasing ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    // Square ends light both end pixels of an aliased line.
    cairo_set_line_cap(mCairo, mDrawMode == kAliasing && mLineStyle == kLineSolid
                                   ? CAIRO_LINE_CAP_SQUARE
                                   : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(mCairo, CAIRO_LINE_JOIN_MITER);
    if (mLineStyle == kLineOnOffDash)
    {
        // Dash and gap each equal the line width, at least 1; the solid style clears any dash left
        // from an earlier call.
        double dash = mLineWidth > 0 ? mLineWidth : 1;
        cairo_set_dash(mCairo, &dash, 1, 0);
    }
    else
    {
        cairo_set_dash(mCairo, nullptr, 0, 0);
    }
}

void CDrawContext::prepareFill()
{
    cairo_new_path(mCairo);
    setSourceColor(mFillColor);
    cairo_set_antialias(mCairo,
                        mDrawMode == kAliasing ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(mCairo, CAIRO_FILL_RULE_WINDING);
}

// The fill is done first so the stroke is drawn over its edge; each pass starts a fresh path
// through its prepare call.
template <typename Trace>
void CDrawContext::fillThenStroke(CDrawStyle inStyle, bool inStrokable, Trace inTrace)
{
    if (inStyle != kDrawStroked)
    {
        prepareFill();
        inTrace(false);
        cairo_fill(mCairo);
    }
    if (inStyle != kDrawFilled && inStrokable)
    {
        prepareStroke();
        inTrace(true);
        cairo_stroke(mCairo);
    }
}

void CDrawContext::moveTo(const CPoint& inPoint)
{
    mPen = inPoint;
}

void CDrawContext::lineTo(const CPoint& inPoint)
{
    // The pen moves even when nothing is drawn, so only a segment touching an unusable point is
    // skipped.
    if (usable(mPen) && usable(inPoint))
    {
        prepareStroke();
        // Both ends shift half a pixel onto pixel centres, so a line at y 3 fills row 3 instead of
        // half of rows 2 and 3.
        cairo_move_to(mCairo, mPen.x + 0.5, mPen.y + 0.5);
        cairo_line_to(mCairo, inPoint.x + 0.5, inPoint.y + 0.5);
        cairo_stroke(mCairo);
    }
    mPen = inPoint;
}

void CDrawContext::drawLine(const CPoint& inStart, const CPoint& inEnd)
{
    moveTo(inStart);
    lineTo(inEnd);
}

void CDrawContext::drawPolygon(const CPoint* inPoints, int32_t inNumberOfPoints,
                               const CDrawStyle inDrawStyle)
{
    // Fewer than two points, or any single unusable point, cancels the whole polygon.
    if (!inPoints || inNumberOfPoints < 2)
        return;
    for (int32_t i = 0; i < inNumberOfPoints; ++i)
        if (!usable(inPoints[i]))
            return;
    fillThenStroke(inDrawStyle, true,
                   [&](bool inStroke)
                   {
                       // Only the stroke path shifts; the fill path sits on the given coordinates.
                       const double shift = inStroke ? 0.5 : 0;
                       cairo_move_to(mCairo, inPoints[0].x + shift, inPoints[0].y + shift);
                       for (int32_t i = 1; i < inNumberOfPoints; ++i)
                           cairo_line_to(mCairo, inPoints[i].x + shift, inPoints[i].y + shift);
                       // A stroked polygon is closed like a filled one.
                       cairo_close_path(mCairo);
                   });
}

void CDrawContext::drawRect(const CRect& inRect, const CDrawStyle inDrawStyle)
{
    if (!usable(inRect))
        return;
    CRect r(inRect);
    r.normalize();
    // The outline needs a width and height of at least 1 because it is traced at width - 1 by
    // height - 1. A rectangle (0,0,10,5) strokes from (0.5,0.5) at 9 by 4, on pixel columns 0 and
    // 9 and rows 0 and 4.
    fillThenStroke(inDrawStyle, r.getWidth() >= 1 && r.getHeight() >= 1,
                   [&](bool inStroke)
                   {
                       if (inStroke)
                           cairo_rectangle(mCairo, r.left + 0.5, r.top + 0.5, r.getWidth() - 1,
                                           r.getHeight() - 1);
                       else
                           cairo_rectangle(mCairo, r.left, r.top, r.getWidth(), r.getHeight());
                   });
}

void CDrawContext::drawArc(const CRect& inRect, const float inStartAngle, const float inEndAngle,
                           const CDrawStyle inDrawStyle)
{
    if (!usable(inRect) || !usable(inStartAngle) || !usable(inEndAngle))
        return;
    CRect r(inRect);
    r.normalize();
    // With y growing downward, cairo_arc runs clockwise on screen, so 0 to 90 sweeps from the
    // right down to the bottom.
    double start = radians(inStartAngle);
    double end = radians(inEndAngle);
    fillThenStroke(inDrawStyle, true,
                   [&](bool inStroke)
                   {
                       if (inStroke)
                       {
                           // The stroke follows only the arc, without the radii of the pie slice,
                           // on the pixel-centre outline.
                           appendEllipseArc(mCairo, outlineOf(r), start, end, true);
                           return;
                       }
                       // The pie slice: from the centre round the arc and back.
                       cairo_move_to(mCairo, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
                       // cairo_arc joins the current point at the centre to the start of the arc
                       // with a line.
                       appendEllipseArc(mCairo, r, start, end, true);
                       cairo_close_path(mCairo);
                   });
}

void CDrawContext::drawEllipse(const CRect& inRect, const CDrawStyle inDrawStyle)
{
    if (!usable(inRect))
        return;
    CRect r(inRect);
    r.normalize();
    fillThenStroke(inDrawStyle, true,
                   [&](bool inStroke)
                   {
                       // A full turn from 0 to 2π, filled on the rectangle itself and stroked on
                       // its pixel-centre outline.
                       appendEllipseArc(mCairo, inStroke ? outlineOf(r) : r, 0, 2 * kPi, true);
                       cairo_close_path(mCairo);
                   });
}

void CDrawContext::drawPoint(const CPoint& inPoint, const CColor& inColor)
{
    if (!usable(inPoint))
        return;
    cairo_new_path(mCairo);
    setSourceColor(inColor);
    cairo_set_antialias(mCairo, CAIRO_ANTIALIAS_NONE);
    // Flooring picks the pixel that contains the point, so (3.7, 2.2) fills pixel (3, 2);
    // anti-aliasing is off here whatever the draw mode.
    cairo_rectangle(mCairo, std::floor(inPoint.x), std::floor(inPoint.y), 1, 1);
    cairo_fill(mCairo);
}

void CDrawContext::drawBitmap(CBitmap* inBitmap, const CRect& inDest, const CPoint& inOffset,
                              float inAlpha)
{
    if (!inBitmap || !inBitmap->getSurface() || !usable(inDest) || !usable(inOffset) ||
        !std::isfinite(inAlpha))
        return;
    CRect r(inDest);
    r.normalize();
    // The save and restore keep the clip to inDest and the bitmap source from reaching later
    // drawing.
    cairo_save(mCairo);
    cairo_new_path(mCairo);
    cairo_rectangle(mCairo, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_clip(mCairo);
    // The surface is placed so that inOffset in the picture lands on inDest's top-left: a dest
    // left of 10 with an offset x of 5 puts the picture's origin at x 5.
    cairo_set_source_surface(mCairo, inBitmap->getSurface(), r.left - inOffset.x,
                             r.top - inOffset.y);
    // Nearest-neighbour sampling keeps picture pixels sharp at fractional positions.
    cairo_pattern_set_filter(cairo_get_source(mCairo), CAIRO_FILTER_NEAREST);
    double alpha = inAlpha < 0 ? 0 : (inAlpha > 1 ? 1 : inAlpha);
    cairo_paint_with_alpha(mCairo, alpha * mGlobalAlpha);
    cairo_restore(mCairo);
}

CGraphicsPath* CDrawContext::createGraphicsPath()
{
    return new CGraphicsPath();
}

void CDrawContext::appendPath(const CGraphicsPath& inPath, double inShift)
{
    // Unusable elements are skipped one by one rather than cancelling the path.
    for (const CGraphicsPath::Element& e : inPath.getElements())
    {
        switch (e.type)
        {
        case CGraphicsPath::ElementType::kBegin:
            if (usable(e.point))
                cairo_move_to(mCairo, e.point.x + inShift, e.point.y + inShift);
            break;
        case CGraphicsPath::ElementType::kLine:
            if (!usable(e.point))
                break;
            // A line with no current point, such as one first in the path, starts the path at its
            // point instead.
            if (cairo_has_current_point(mCairo))
                cairo_line_to(mCairo, e.point.x + inShift, e.point.y + inShift);
            else
                cairo_move_to(mCairo, e.point.x + inShift, e.point.y + inShift);
            break;
        case CGraphicsPath::ElementType::kArc:
            if (usable(e.rect) && usable(e.startAngle) && usable(e.endAngle))
            {
                CRect r(e.rect);
                r.normalize();
                // The whole rectangle moves by the shift, so a stroked arc lies on pixel centres.
                r.offset(inShift, inShift);
                appendEllipseArc(mCairo, r, radians(e.startAngle), radians(e.endAngle),
                                 e.clockwise);
            }
            break;
        case CGraphicsPath::ElementType::kEllipse:
            if (usable(e.rect))
            {
                CRect r(e.rect);
                r.normalize();
                r.offset(inShift, inShift);
                // A new sub-path keeps the ellipse from being joined by a line to the point before
                // it.
                cairo_new_sub_path(mCairo);
                appendEllipseArc(mCairo, r, 0, 2 * kPi, true);
                cairo_close_path(mCairo);
            }
            break;
        case CGraphicsPath::ElementType::kRect:
            if (usable(e.rect))
            {
                CRect r(e.rect);
                r.normalize();
                // Only the corner shifts; the width and height stay as given.
                cairo_rectangle(mCairo, r.left + inShift, r.top + inShift, r.getWidth(),
                                r.getHeight());
            }
            break;
        case CGraphicsPath::ElementType::kClose:
            // A close with no current point, such as one after skipped elements at the start, is
            // left out.
            if (cairo_has_current_point(mCairo))
                cairo_close_path(mCairo);
            break;
        }
    }
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* inPath, PathDrawMode inMode,
                                    CGraphicsTransform* inTransform)
{
    if (!inPath)
        return;
    bool stroke = inMode == kPathStroked;
    // The stroke or fill settings are made before cairo_save, so the restore below keeps them.
    if (stroke)
        prepareStroke();
    else
        prepareFill();
    cairo_save(mCairo);
    if (inTransform)
    {
        const CGraphicsTransform& t = *inTransform;
        // Any unusable entry, or a zero determinant m11·m22 − m12·m21, cancels the whole path; the
        // restore balances the save above.
        if (!usable(t.m11) || !usable(t.m12) || !usable(t.m21) || !usable(t.m22) || !usable(t.dx) ||
            !usable(t.dy) || t.m11 * t.m22 - t.m12 * t.m21 == 0)
        {
            cairo_restore(mCairo);
            return; // a singular matrix would stop all further drawing
        }
        cairo_matrix_t m;
        cairo_matrix_init(&m, t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
        cairo_transform(mCairo, &m);
    }
    // Strokes shift half a pixel in path space, before the transform applies.
    appendPath(*inPath, stroke ? 0.5 : 0);
    cairo_restore(mCairo); // the path stays, in device coordinates
    // The stroke runs after the restore, so its line width is in device pixels and is not scaled
    // by inTransform.
    if (stroke)
    {
        cairo_stroke(mCairo);
    }
    else
    {
        // This overrides the winding rule set by prepareFill, for the even-odd mode only.
        cairo_set_fill_rule(mCairo, inMode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                 : CAIRO_FILL_RULE_WINDING);
        cairo_fill(mCairo);
    }
}

namespace
{
// fontconfig, which cairo asks for fonts, keeps blocks of its configuration
// that it never frees; a LeakSanitizer build does not count them as ours.
class FontLibraryAllocations
{
public:
    FontLibraryAllocations() {}
    ~FontLibraryAllocations() {}

private:
#if defined(__SANITIZE_ADDRESS__)
    // While this member lives, LeakSanitizer ignores allocations made on this thread, so each text
    // call holds one for its whole duration; in other builds the object is empty.
    __lsan::ScopedDisabler mDisabler;
#endif
};

void selectFont(cairo_t* inCairo, CFontRef inFont, CCoord inSize, int32_t inStyle, bool inAntialias)
{
    // A font with an empty name is drawn as Arial; the bold and italic bits map to cairo's weight
    // and slant.
    cairo_select_font_face(
        inCairo, inFont->getName()[0] ? inFont->getName() : "Arial",
        (inStyle & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        (inStyle & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(inCairo, inSize > 0 ? inSize : 12);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options,
                                     inAntialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Unhinted metrics lay text out the same at every position.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(inCairo, options);
    // cairo_set_font_options copies the options, so the object is freed right away.
    cairo_font_options_destroy(options);
}
} // namespace

void CDrawContext::drawString(const char* inString, const CPoint& inPoint, bool inAntialias)
{
    if (!inString || !*inString || !usable(inPoint))
        return;
    FontLibraryAllocations fontLibrary;
    std::string text = MakeValidUtf8(inString);
    cairo_new_path(mCairo);
    selectFont(mCairo, mFont, mFontSize, mFontStyle, inAntialias);
    setSourceColor(mFontColor);
    cairo_move_to(mCairo, inPoint.x, inPoint.y);
    cairo_show_text(mCairo, text.c_str());
    // The underline's length is the text's advance width, measured after the text is drawn.
    if (mFontStyle & kUnderlineFace)
    {
        cairo_text_extents_t extents;
        cairo_text_extents(mCairo, text.c_str(), &extents);
        cairo_new_path(mCairo);
        cairo_set_line_width(mCairo, 1);
        // For a baseline at y 20 the line is centred at 21.5, filling pixel row 21.
        cairo_move_to(mCairo, inPoint.x, std::floor(inPoint.y) + 1.5);
        cairo_rel_line_to(mCairo, extents.x_advance, 0);
        cairo_stroke(mCairo);
    }
    // The path is cleared so that no text or underline path is left for the next call.
    cairo_new_path(mCairo);
}

void CDrawContext::drawString(const char* inString, const CRect& inRect,
                              const CHoriTxtAlign inAlign, bool inAntialias)
{
    if (!inString || !*inString || !usable(inRect))
        return;
    FontLibraryAllocations fontLibrary;
    std::string text = MakeValidUtf8(inString);
    selectFont(mCairo, mFont, mFontSize, mFontStyle, inAntialias);
    cairo_text_extents_t capitals;
    cairo_text_extents(mCairo, "H", &capitals);
    // y_bearing of "H" is negative, the distance from the baseline up to its top, so negating it
    // gives the capital height.
    double capHeight = -capitals.y_bearing;
    double x = inRect.left;
    if (inAlign != kLeftText)
    {
        cairo_text_extents_t extents;
        cairo_text_extents(mCairo, text.c_str(), &extents);
        // The free space is the width minus the advance: a 100-wide rectangle holding 40 of text
        // starts it 30 in when centred and 60 in when right-aligned. Text wider than the rectangle
        // starts left of it.
        double free = inRect.getWidth() - extents.x_advance;
        x += inAlign == kCenterText ? free / 2 : free;
    }
    // The baseline sits half a capital height below the middle: top 0, height 20 and capital
    // height 9 give 14.5.
    double baseline = inRect.top + inRect.getHeight() / 2 + capHeight / 2;
    // The point form selects the font again, then draws the text and any underline.
    drawString(text.c_str(), CPoint(x, baseline), inAntialias);
}

CCoord CDrawContext::getStringWidth(const char* inString)
{
    if (!inString || !*inString)
        return 0;
    FontLibraryAllocations fontLibrary;
    std::string text = MakeValidUtf8(inString);
    // Measured with anti-aliasing on whatever flag drawString later gets; the result is the
    // advance, not the ink extents.
    selectFont(mCairo, mFont, mFontSize, mFontStyle, true);
    cairo_text_extents_t extents;
    cairo_text_extents(mCairo, text.c_str(), &extents);
    return extents.x_advance;
}
