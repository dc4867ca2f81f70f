// Calls from several threads at once, as hosts make them: audio on one
// thread, parameters and programs on another, the editor on a third.
#include "CheckSupport.h"
#include "Checks.h"

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <unistd.h>

namespace validate
{

namespace
{

// Processes noise in blocks until told to stop (or inBlocks are done);
// remembers the first fault.
class AudioThread
{
public:
    // A negative inBlocks means no limit: the thread runs until stop.
    AudioThread(Instance& ioInstance, long inBlocks) : mInstance(ioInstance), mBlocks(inBlocks) {}
    // Joins on destruction, since destroying a joinable std::thread ends the process.
    ~AudioThread() { stop(); }
    void start()
    {
        mThread = std::thread([this] { run(); });
    }
    // Calling it again finds the thread no longer joinable and just returns.
    void stop()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }
    bool finished() const { return mFinished; }
    long blocks() const { return mDone; }
    const std::string& fault() const { return mFault; }

private:
    void run()
    {
        const int block = 256;
        std::mt19937 random(41);
        AudioBuffers in(mInstance.numInputs(), block);
        AudioBuffers out(mInstance.numOutputs(), block);
        while (!mStop && (mBlocks < 0 || mDone < mBlocks))
        {
            in.fillNoise(block, random);
            out.prefillMarker();
            mInstance.process(in.pointers(), out.pointers(), block);
            if (mFault.empty())
                mFault = out.inspect(block, true, true);
            ++mDone;
        }
        // Set when the loop ends either way, by the block count or by stop.
        mFinished = true;
    }

    Instance& mInstance;
    long mBlocks;
    std::thread mThread;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mFinished{false};
    std::atomic<long> mDone{0};
    std::string mFault; // read only after join
};

// Counted by countXError and only reported in the editor check's note.
int gXErrors = 0;
// Returns 0 so an X error is counted instead of ending the process, as Xlib's default handler
// does.
int countXError(Display*, XErrorEvent*)
{
    ++gXErrors;
    return 0;
}

} // namespace

// The calling thread acts as the host's parameter and program thread while AudioThread processes
// the same instance.
void checkThreadSafety(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newRunningInstance(inContext.plugin, 44100, 256, outOutcome);
    if (!instance)
        return;
    const int params = instance->numParams();
    const int programs = instance->numPrograms();
    AudioThread audio(*instance, inContext.strictness.threadBlocks);
    audio.start();
    std::mt19937 random(43);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    long parameterCalls = 0;
    long programCalls = 0;
    // A plug-in that works hard on every change may take long for all the
    // blocks; the time limit keeps that from passing for a hang.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(inContext.strictness.threadSeconds);
    // Ends when the audio thread has done its threadBlocks or when the deadline passes.
    while (!audio.finished())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            audio.stop();
            break;
        }
        if (params > 0)
        {
            const int index = static_cast<int>(random() % static_cast<unsigned>(params));
            instance->setParameter(index, value(random));
            if (!std::isfinite(instance->getParameter(index)))
                outOutcome.fail("parameter read not finite");
            TextProbe probe;
            // Asks for the display text only to make the call during processing; the text is not
            // checked.
            instance->dispatch(effGetParamDisplay, index, 0, probe.buffer());
            ++parameterCalls;
        }
        // With no parameters parameterCalls stays 0, so the program switch and the yield happen
        // every round.
        if (programs > 1 && parameterCalls % 64 == 0)
        {
            instance->setProgram(static_cast<int>(random() % static_cast<unsigned>(programs)));
            instance->programName();
            ++programCalls;
        }
        if (parameterCalls % 16 == 0)
            std::this_thread::yield();
    }
    // Also reached after the deadline's stop; the second call just returns, and fault is read only
    // after the join.
    audio.stop();
    if (!audio.fault().empty())
        outOutcome.fail("audio thread: " + audio.fault());
    if (!outOutcome.failed())
        outOutcome.note(std::to_string(audio.blocks()) + " blocks processed during " +
                        std::to_string(parameterCalls) + " parameter and " +
                        std::to_string(programCalls) + " program calls from another thread");
}

namespace
{

// How many windows the editor keeps in inParent, as far as the server has
// carried out the requests made so far.
unsigned childWindows(Display* inDisplay, Window inParent)
{
    // Makes the server carry out this connection's requests first, so the count reflects them.
    XSync(inDisplay, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(inDisplay, inParent, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return count;
}

// The editor talks to the server on a connection of its own, whose last
// requests may still be on their way: a window counts as left behind only
// when it is still there after a second.
bool windowLeftBehind(Display* inDisplay, Window inParent)
{
    // 100 tries 10 ms apart make the one second.
    for (int wait = 0; wait < 100; ++wait)
    {
        if (childWindows(inDisplay, inParent) == 0)
            return false;
        usleep(10000);
    }
    return true;
}

} // namespace

void checkEditor(const CheckContext& inContext, Outcome& outOutcome)
{
    auto instance = newInstance(inContext.plugin, outOutcome);
    if (!instance)
        return;
    if (!(instance->effect()->flags & effFlagsHasEditor))
    {
        outOutcome.skip("the plug-in has no editor");
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        outOutcome.skip("no X display to open the editor on");
        return;
    }
    // The handler is process-wide, so errors from the editor's own connection are counted too.
    XSetErrorHandler(countXError);
    ERect* rect = nullptr;
    instance->dispatch(effEditGetRect, 0, 0, &rect);
    // A window of 640 by 480 is used when the plug-in gives no sensible size before opening.
    int width = 640;
    int height = 480;
    if (rect && rect->right > rect->left && rect->bottom > rect->top)
    {
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
    }
    const Window parent =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, 0, 0);
    XMapWindow(display, parent);
    XFlush(display);

    instance->prepare(44100, 256);
    instance->resume();
    // Runs without a block limit for all editor cycles, stopped once they are over.
    AudioThread audio(*instance, -1);
    audio.start();
    std::atomic<bool> stopParameters{false};
    const int params = instance->numParams();
    // A third thread changes a random parameter every 0.5 ms; with no parameters it ends at once.
    std::thread parameters(
        [&]
        {
            std::mt19937 random(47);
            std::uniform_real_distribution<float> value(0.0f, 1.0f);
            while (!stopParameters && params > 0)
            {
                instance->setParameter(static_cast<int>(random() % static_cast<unsigned>(params)),
                                       value(random));
                usleep(500);
            }
        });
    for (int cycle = 0; cycle < inContext.strictness.editorCycles; ++cycle)
    {
        instance->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(parent));
        rect = nullptr;
        instance->dispatch(effEditGetRect, 0, 0, &rect);
        // Each side must be positive and at most 8192 pixels.
        if (!rect || rect->right <= rect->left || rect->bottom <= rect->top ||
            rect->right - rect->left > 8192 || rect->bottom - rect->top > 8192)
            outOutcome.fail("no sensible editor size while open");
        // About 200 ms of idle calls, draining this connection's events each time.
        for (int i = 0; i < 20; ++i)
        {
            instance->dispatch(effEditIdle);
            while (XPending(display))
            {
                XEvent event;
                XNextEvent(display, &event);
            }
            usleep(10000);
        }
        // An editor that answers but shows nothing would pass the rest.
        if (childWindows(display, parent) == 0)
            outOutcome.fail("the editor made no window in its parent");
        instance->dispatch(effEditClose);
        if (windowLeftBehind(display, parent))
            outOutcome.fail("the editor left its window behind when closed");
    }
    // Both threads are stopped before the parent window and the display go away.
    stopParameters = true;
    parameters.join();
    audio.stop();
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
    if (!audio.fault().empty())
        outOutcome.fail("audio thread: " + audio.fault());
    if (!outOutcome.failed())
        outOutcome.note(std::to_string(inContext.strictness.editorCycles) +
                        " times opened and closed while processing, parameters changing" +
                        (gXErrors ? ", " + std::to_string(gXErrors) + " X errors" : ""));
}

} // namespace validate
