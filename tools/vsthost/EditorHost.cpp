/*
 * Lets a plug-in resize the X window its editor lives in. The callback answers
 * audioMasterSizeWindow and the "sizeWindow" canDo query itself, and passes every other opcode to
 * PluginHost.
 */
#include "EditorHost.h"

#include "EditorLimits.h"

#include <cstring>

namespace vsthost
{

void EditorHost::resize(int inWidth, int inHeight)
{
    // Requests made before setWindow, or with a side outside 1..kMaxWindowSide, are ignored.
    if (!mDisplay || !mWindow || inWidth <= 0 || inHeight <= 0 || inWidth > kMaxWindowSide ||
        inHeight > kMaxWindowSide)
        return;
    XResizeWindow(mDisplay, mWindow, static_cast<unsigned int>(inWidth),
                  static_cast<unsigned int>(inHeight));
    XFlush(mDisplay);
}

VstIntPtr EditorHost::hostCallback(VstInt32 inOpcode, VstInt32 inIndex, VstIntPtr inValue,
                                   void* inPtr, float inOpt)
{
    if (inOpcode == audioMasterSizeWindow)
    {
        // The plug-in passes the width in the index and the height in the value.
        resize(inIndex, static_cast<int>(inValue));
        // Answers 1 even when resize ignored the size.
        return 1;
    }
    if (inOpcode == audioMasterCanDo && inPtr &&
        std::strcmp(static_cast<const char*>(inPtr), "sizeWindow") == 0)
        return 1;
    return PluginHost::hostCallback(inOpcode, inIndex, inValue, inPtr, inOpt);
}

} // namespace vsthost
