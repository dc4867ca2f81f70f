// vsthost render: runs audio through a plug-in into a 32-bit float WAV file.
//
// Alignment: the output file starts with the plug-in's first output sample
// and is the input's length plus the plug-in's reported latency; the extra
// frames are rendered from silence, so a delayed plug-in loses none of the
// input's end. To line the output up with the input, drop its first
// "latency" frames.
#include "ArgParse.h"
#include "Commands.h"
#include "PluginHost.h"
#include "SignalGenerator.h"
#include "WavFileSource.h"
#include "WavFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vsthost
{

namespace
{

const char* kRenderUsage =
    "usage: vsthost render PLUGIN IN.wav OUT.wav [options]\n"
    "       vsthost render PLUGIN --generate KIND [--seconds S] [--rate R] OUT.wav [options]\n"
    "Runs the input through the plug-in and writes a 32-bit float WAV file at the\n"
    "input's rate. A mono input feeds every plug-in input. The output is the input's\n"
    "length plus the plug-in's reported latency, starting with its first output\n"
    "sample: drop the first 'latency' frames to line it up with the input.\n"
    "options:\n"
    "  --block N          frames per processing call (1 to 65536; default 512)\n"
    "  --program P        select program P before processing\n"
    "  --set INDEX=VALUE  set a parameter (VALUE 0 to 1) after the program; repeatable\n"
    "  --generate KIND    make the input: noise, sine (440 Hz), sweep (20 Hz up) or impulse\n"
    "  --seconds S        length of the generated input (default 3, at most 3600)\n"
    "  --rate R           sample rate of the generated input (default 44100)\n";

constexpr long long kMaxBlock = 65536;
constexpr double kMaxSeconds = 3600.0;
constexpr long long kMinRate = 1000;
constexpr long long kMaxRate = 768000;
// Files longer than this report their progress.
constexpr double kProgressAfterSeconds = 10.0;

struct ParameterSetting
{
    VstInt32 index;
    float value;
};

struct RenderOptions
{
    std::string pluginPath;
    std::string inputPath;
    std::string outputPath;
    long long blockSize = 512;
    long long program = -1;
    std::vector<ParameterSetting> settings;
    bool generate = false;
    SignalGenerator::Kind kind = SignalGenerator::Kind::Sweep;
    double seconds = 3.0;
    long long rate = 44100;
    bool secondsGiven = false;
    bool rateGiven = false;
};

int usageError(const std::string& inWhy)
{
    reportError("render", inWhy);
    std::fputs(kRenderUsage, stderr);
    return kExitUsage;
}

bool takesValue(const std::string& inArg)
{
    return inArg == "--block" || inArg == "--program" || inArg == "--set" ||
           inArg == "--generate" || inArg == "--seconds" || inArg == "--rate";
}

// Reads INDEX=VALUE of --set.
bool parseSetting(const std::string& inText, ParameterSetting& outSetting)
{
    const size_t equals = inText.find('=');
    long long index = 0;
    double value = 0.0;
    if (equals == std::string::npos || !parseInteger(inText.substr(0, equals), index) ||
        !parseNumber(inText.substr(equals + 1), value) || index < 0 || index > 0x7FFFFFFF ||
        value < 0.0 || value > 1.0)
        return false;
    outSetting = {static_cast<VstInt32>(index), static_cast<float>(value)};
    return true;
}

// Takes the value of one option that has one (takesValue); on failure
// outWhy says what the option takes.
bool takeOption(const std::string& inArg, const std::string& inValue, RenderOptions& ioOptions,
                std::string& outWhy)
{
    auto fail = [&](const std::string& inWhy)
    {
        outWhy = inWhy;
        return false;
    };
    if (inArg == "--block")
    {
        long long value = 0;
        if (!parseInteger(inValue, value) || value < 1 || value > kMaxBlock)
            return fail("--block takes a whole number from 1 to 65536");
        ioOptions.blockSize = value;
    }
    else if (inArg == "--program")
    {
        long long value = 0;
        if (!parseInteger(inValue, value) || value < 0)
            return fail("--program takes a program number from 0");
        ioOptions.program = value;
    }
    else if (inArg == "--set")
    {
        ParameterSetting setting;
        if (!parseSetting(inValue, setting))
            return fail("--set takes INDEX=VALUE with an index from 0 and a value from 0 to 1, "
                        "not '" +
                        inValue + "'");
        ioOptions.settings.push_back(setting);
    }
    else if (inArg == "--generate")
    {
        if (!SignalGenerator::parseKind(inValue, ioOptions.kind))
            return fail("--generate takes noise, sine, sweep or impulse");
        ioOptions.generate = true;
    }
    else if (inArg == "--seconds")
    {
        double value = 0.0;
        if (!parseNumber(inValue, value) || value <= 0.0 || value > kMaxSeconds)
            return fail("--seconds takes a length above 0 and at most 3600");
        ioOptions.seconds = value;
        ioOptions.secondsGiven = true;
    }
    else if (inArg == "--rate")
    {
        long long value = 0;
        if (!parseInteger(inValue, value) || value < kMinRate || value > kMaxRate)
            return fail("--rate takes a whole number of hertz from 1000 to 768000");
        ioOptions.rate = value;
        ioOptions.rateGiven = true;
    }
    return true;
}

// Answers kExitOk when the options are usable, kHelpShown, or else prints
// why not and answers kExitUsage.
int parseOptions(int inCount, char** inArgs, RenderOptions& outOptions)
{
    std::vector<std::string> positional;
    for (int i = 1; i < inCount; ++i)
    {
        const std::string arg = inArgs[i];
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(kRenderUsage, stdout);
            return kHelpShown;
        }
        if (takesValue(arg))
        {
            if (i + 1 >= inCount)
                return usageError(arg + " needs a value");
            std::string why;
            if (!takeOption(arg, inArgs[++i], outOptions, why))
                return usageError(why);
        }
        else if (arg.size() > 1 && arg[0] == '-' && arg != "-")
            return usageError("unknown option " + arg);
        else
            positional.push_back(arg);
    }
    if (!outOptions.generate && (outOptions.secondsGiven || outOptions.rateGiven))
        return usageError("--seconds and --rate describe a generated input: add --generate");
    const size_t wanted = outOptions.generate ? 2 : 3;
    if (positional.size() != wanted)
        return usageError(outOptions.generate ? "expected PLUGIN and OUT.wav with --generate"
                                              : "expected PLUGIN, IN.wav and OUT.wav");
    outOptions.pluginPath = positional[0];
    if (!outOptions.generate)
        outOptions.inputPath = positional[1];
    outOptions.outputPath = positional.back();
    return kExitOk;
}

bool isSameFile(const std::string& inA, const std::string& inB)
{
    struct stat a;
    struct stat b;
    return ::stat(inA.c_str(), &a) == 0 && ::stat(inB.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Writing over the plug-in truncates a library that is mapped into this
// process (it dies of SIGBUS); writing over the input loses it. Links lead
// to the same file, so files are compared, not names.
bool outputOverwritesNothing(const RenderOptions& inOptions)
{
    if (isSameFile(inOptions.pluginPath, inOptions.outputPath))
    {
        reportError("render", "the output would overwrite the plug-in " + inOptions.pluginPath);
        return false;
    }
    if (!inOptions.generate && isSameFile(inOptions.inputPath, inOptions.outputPath))
    {
        reportError("render", "the output would overwrite the input " + inOptions.inputPath);
        return false;
    }
    return true;
}

// The input, generated or read from its file; null when the file cannot be
// read (reported).
std::unique_ptr<AudioSourceBase> openSource(const RenderOptions& inOptions)
{
    if (inOptions.generate)
    {
        const long long frames = static_cast<long long>(inOptions.seconds * inOptions.rate + 0.5);
        return std::make_unique<SignalGenerator>(inOptions.kind, std::max(1LL, frames),
                                                 static_cast<int>(inOptions.rate));
    }
    auto file = std::make_unique<WavFileSource>();
    std::string error;
    if (!file->open(inOptions.inputPath, error))
    {
        reportError("render", error);
        return nullptr;
    }
    if (file->announcedFramesWhenCut() >= 0)
        std::fprintf(stderr,
                     "vsthost render: warning: %s is cut off: its header announces %lld "
                     "frames, it holds %lld; only those are rendered\n",
                     inOptions.inputPath.c_str(), file->announcedFramesWhenCut(), file->frames());
    return file;
}

// Whether the plug-in has outputs, the program and the parameters the
// options name; says what is missing.
bool pluginTakesOptions(const AEffect& inEffect, const RenderOptions& inOptions)
{
    if (inEffect.numOutputs < 1)
    {
        reportError("render", "the plug-in has no outputs to render");
        return false;
    }
    if (inOptions.program >= inEffect.numPrograms)
    {
        reportError("render", "the plug-in has " + std::to_string(inEffect.numPrograms) +
                                  " programs; there is no program " +
                                  std::to_string(inOptions.program));
        return false;
    }
    for (const ParameterSetting& setting : inOptions.settings)
    {
        if (setting.index >= inEffect.numParams)
        {
            reportError("render", "the plug-in has " + std::to_string(inEffect.numParams) +
                                      " parameters; there is no parameter " +
                                      std::to_string(setting.index));
            return false;
        }
    }
    return true;
}

// The host's start, in the order hosts use: rate, block size, the program
// and the settings on top of it, then processing on.
void startProcessing(PluginHost& inHost, const RenderOptions& inOptions, int inRate)
{
    inHost.open();
    inHost.setSampleRate(inRate);
    inHost.setBlockSize(static_cast<VstInt32>(inOptions.blockSize));
    if (inOptions.program >= 0)
        inHost.setProgram(static_cast<VstInt32>(inOptions.program));
    for (const ParameterSetting& setting : inOptions.settings)
        inHost.setParameter(setting.index, setting.value);
    inHost.resume();
}

// One block's audio on its way: the source's interleaved frames, the
// plug-in's channels, and the interleaved frames for the file.
class BlockBuffers
{
public:
    BlockBuffers(int inFileChannels, int inNumInputs, int inNumOutputs, VstInt32 inBlock)
        : mFileChannels(inFileChannels),
          mNumInputs(inNumInputs),
          mNumOutputs(inNumOutputs),
          mFileBlock(static_cast<size_t>(inBlock) * inFileChannels),
          mOutBlock(static_cast<size_t>(inBlock) * inNumOutputs),
          mInputs(std::max(1, inNumInputs), std::vector<float>(inBlock)),
          mOutputs(inNumOutputs, std::vector<float>(inBlock))
    {
        for (auto& channel : mInputs)
            mInputPointers.push_back(channel.data());
        for (auto& channel : mOutputs)
            mOutputPointers.push_back(channel.data());
    }

    float* fileBlock() { return mFileBlock.data(); }
    // Silence from frame inFrom on, where the source gave no more.
    void silenceFileBlockFrom(long long inFrom)
    {
        std::fill(mFileBlock.begin() + inFrom * mFileChannels, mFileBlock.end(), 0.0f);
    }
    // The file block's channels into the plug-in's inputs; a mono source
    // feeds every input.
    void spreadToInputs(long long inFrames)
    {
        for (int c = 0; c < mNumInputs; ++c)
        {
            const int from = c % mFileChannels;
            for (long long i = 0; i < inFrames; ++i)
                mInputs[c][i] = mFileBlock[i * mFileChannels + from];
        }
    }
    float** inputs() { return mInputPointers.data(); }
    float** outputs() { return mOutputPointers.data(); }
    // The plug-in's outputs interleaved, for the file.
    const float* gatherOutputs(long long inFrames)
    {
        for (long long i = 0; i < inFrames; ++i)
            for (int c = 0; c < mNumOutputs; ++c)
                mOutBlock[i * mNumOutputs + c] = mOutputs[c][i];
        return mOutBlock.data();
    }

private:
    const int mFileChannels;
    const int mNumInputs;
    const int mNumOutputs;
    std::vector<float> mFileBlock;
    std::vector<float> mOutBlock;
    std::vector<std::vector<float>> mInputs;
    std::vector<std::vector<float>> mOutputs;
    std::vector<float*> mInputPointers;
    std::vector<float*> mOutputPointers;
};

// Reads the input's frames of the next block; silence fills the block after
// the input's end. A file that shrank while it was read gets a warning and
// the rest of its length is rendered from silence.
class InputReader
{
public:
    InputReader(AudioSourceBase& inSource, const std::string& inPath, long long inFrames)
        : mSource(inSource), mPath(inPath), mFrames(inFrames), mLeft(inFrames)
    {
    }

    void readBlock(BlockBuffers& ioBuffers, long long inFrames)
    {
        const long long wanted = std::min(inFrames, mLeft);
        long long got = 0;
        if (mLeft > 0)
            got = mSource.read(ioBuffers.fileBlock(), wanted);
        if (got < wanted)
        {
            std::fprintf(stderr,
                         "vsthost render: warning: %s ended after %lld of its %lld frames; the "
                         "rest is rendered from silence\n",
                         mPath.c_str(), mFrames - mLeft + got, mFrames);
            mLeft = 0;
        }
        else
            mLeft -= got;
        ioBuffers.silenceFileBlockFrom(got);
    }

private:
    AudioSourceBase& mSource;
    const std::string& mPath;
    const long long mFrames;
    long long mLeft;
};

// Tells on stderr how far a long render has come, at each tenth of the way.
class ProgressReport
{
public:
    ProgressReport(long long inTotalFrames, int inRate)
        : mTotalFrames(inTotalFrames),
          mRate(inRate),
          mOn(inTotalFrames > kProgressAfterSeconds * inRate)
    {
    }

    void update(long long inDone)
    {
        if (!mOn)
            return;
        const int tenths = static_cast<int>(inDone * 10 / mTotalFrames);
        if (tenths <= mReportedTenths)
            return;
        mReportedTenths = tenths;
        std::fprintf(stderr, "vsthost render: %d%% (%.1f of %.1f s)\n", tenths * 10,
                     static_cast<double>(inDone) / mRate,
                     static_cast<double>(mTotalFrames) / mRate);
    }

private:
    const long long mTotalFrames;
    const int mRate;
    const bool mOn;
    int mReportedTenths = 0;
};

// Runs the input and then silence through the plug-in, block by block,
// until inTotalFrames are written.
bool renderFrames(PluginHost& inHost, AudioSourceBase& inSource, BlockBuffers& inBuffers,
                  WavFileWriter& inWriter, const RenderOptions& inOptions, long long inTotalFrames)
{
    const VstInt32 block = static_cast<VstInt32>(inOptions.blockSize);
    InputReader input(inSource, inOptions.inputPath, inSource.frames());
    ProgressReport progress(inTotalFrames, inSource.sampleRate());
    long long done = 0;
    while (done < inTotalFrames)
    {
        const long long frames = std::min<long long>(block, inTotalFrames - done);
        input.readBlock(inBuffers, frames);
        inBuffers.spreadToInputs(frames);
        inHost.process(inBuffers.inputs(), inBuffers.outputs(), static_cast<VstInt32>(frames));
        if (!inWriter.write(inBuffers.gatherOutputs(frames), frames))
        {
            reportError("render", "writing " + inOptions.outputPath + " failed");
            return false;
        }
        done += frames;
        progress.update(done);
    }
    return true;
}

} // namespace

int runRenderCommand(int inCount, char** inArgs)
{
    RenderOptions options;
    const int parsed = parseOptions(inCount, inArgs, options);
    if (parsed == kHelpShown)
        return kExitOk;
    if (parsed != kExitOk)
        return parsed;
    if (!outputOverwritesNothing(options))
        return kExitFailed;

    const std::unique_ptr<AudioSourceBase> source = openSource(options);
    if (!source)
        return kExitFailed;
    PluginHost host;
    std::string error;
    if (!host.load(options.pluginPath, error))
    {
        reportError("render", error);
        return kExitFailed;
    }
    if (!pluginTakesOptions(*host.effect(), options))
        return kExitFailed;
    const int numInputs = host.effect()->numInputs;
    const int numOutputs = host.effect()->numOutputs;
    const int rate = source->sampleRate();
    startProcessing(host, options, rate);

    // The latency as reported once processing is on; a plug-in that changes
    // it later is still rendered, only the tail keeps this length.
    const long long latency = std::max<VstInt32>(0, host.latency());
    const long long inputFrames = source->frames();
    const long long totalFrames = inputFrames + latency;
    WavFileWriter writer;
    if (!writer.open(options.outputPath, numOutputs, rate, error))
    {
        reportError("render", error);
        return kExitFailed;
    }
    BlockBuffers buffers(source->channels(), numInputs, numOutputs,
                         static_cast<VstInt32>(options.blockSize));
    if (!renderFrames(host, *source, buffers, writer, options, totalFrames))
        return kExitFailed;
    host.suspend();
    host.unload();
    if (!writer.close())
    {
        reportError("render", "finishing " + options.outputPath + " failed");
        return kExitFailed;
    }
    std::printf("rendered %s: %d channels, %d Hz, %lld frames (input %lld + latency %lld)\n",
                options.outputPath.c_str(), numOutputs, rate, totalFrames, inputFrames, latency);
    return kExitOk;
}

} // namespace vsthost
