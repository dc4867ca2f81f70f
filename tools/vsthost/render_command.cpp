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
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vsthost
{

namespace
{

// Printed to stdout for --help and to stderr after each usage error; the limits it states match
// the checks in parseOptions and the constants below.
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

// Also the largest frame count passed to a single process call, since each call gets at most one
// block.
constexpr long long kMaxBlock = 65536;
constexpr double kMaxSeconds = 3600.0;
// With these bounds, seconds times rate is at most 3600 × 768000 = 2764800000 frames, which the
// long long frame counts hold.
constexpr long long kMinRate = 1000;
constexpr long long kMaxRate = 768000;
// Files longer than this report their progress.
constexpr double kProgressAfterSeconds = 10.0;

// One --set request, kept in command-line order. Its value is already limited to 0 to 1; its index
// is checked against the plug-in only after loading.
struct ParameterSetting
{
    VstInt32 index;
    float value;
};

// Everything parseOptions gathers; each default here is what an omitted option means.
struct RenderOptions
{
    std::string pluginPath;
    std::string inputPath;
    std::string outputPath;
    long long blockSize = 512;
    // -1 means no --program was given, so no program is selected before processing.
    long long program = -1;
    std::vector<ParameterSetting> settings;
    bool generate = false;
    // Read only when generate is true; the same holds for seconds and rate.
    SignalGenerator::Kind kind = SignalGenerator::Kind::Sweep;
    double seconds = 3.0;
    long long rate = 44100;
};

// Answers kExitOk when the options are usable, else prints why.
int parseOptions(int inCount, char** inArgs, RenderOptions& outOptions)
{
    // Paths in the order they appear, with options allowed anywhere between them.
    std::vector<std::string> positional;
    // Remembered so that --seconds or --rate without --generate is refused rather than ignored.
    bool secondsGiven = false;
    bool rateGiven = false;
    for (int i = 1; i < inCount; ++i)
    {
        const std::string arg = inArgs[i];
        // Guards the inArgs[++i] reads below: an option that takes a value but comes last fails
        // before anything past the end is read.
        const bool hasValue = i + 1 < inCount;
        // Reports the reason, repeats the usage on stderr and yields kExitUsage for the caller to
        // return.
        auto fail = [&](const std::string& inWhy)
        {
            reportError("render", inWhy);
            std::fputs(kRenderUsage, stderr);
            return kExitUsage;
        };
        if (arg == "--help" || arg == "-h")
        {
            std::fputs(kRenderUsage, stdout);
            // A negative result is not an exit code; runRenderCommand maps it to kExitOk after the
            // usage has gone to stdout.
            return -1;
        }
        if (arg == "--block" || arg == "--program" || arg == "--set" || arg == "--generate" ||
            arg == "--seconds" || arg == "--rate")
        {
            if (!hasValue)
                return fail(arg + " needs a value");
        }
        if (arg == "--block")
        {
            long long value = 0;
            // The ++i consumes the value, so the loop resumes after it; "--block 0" and "--block
            // 70000" both fail the range test.
            if (!parseInteger(inArgs[++i], value) || value < 1 || value > kMaxBlock)
                return fail("--block takes a whole number from 1 to 65536");
            outOptions.blockSize = value;
        }
        else if (arg == "--program")
        {
            long long value = 0;
            if (!parseInteger(inArgs[++i], value) || value < 0)
                return fail("--program takes a program number from 0");
            outOptions.program = value;
        }
        else if (arg == "--set")
        {
            const std::string setting = inArgs[++i];
            const size_t equals = setting.find('=');
            long long index = 0;
            double value = 0.0;
            // The text is split at the first '='. For example, "3=0.25" gives index 3 and value
            // 0.25, while "3", "x=0.5" and "3=1.5" fail. The upper index limit keeps the VstInt32
            // cast below from wrapping.
            if (equals == std::string::npos || !parseInteger(setting.substr(0, equals), index) ||
                !parseNumber(setting.substr(equals + 1), value) || index < 0 ||
                index > 0x7FFFFFFF || value < 0.0 || value > 1.0)
                return fail(
                    "--set takes INDEX=VALUE with an index from 0 and a value from 0 to 1, not '" +
                    setting + "'");
            outOptions.settings.push_back(
                {static_cast<VstInt32>(index), static_cast<float>(value)});
        }
        else if (arg == "--generate")
        {
            // A later --generate replaces the kind set by an earlier one.
            if (!SignalGenerator::parseKind(inArgs[++i], outOptions.kind))
                return fail("--generate takes noise, sine, sweep or impulse");
            outOptions.generate = true;
        }
        else if (arg == "--seconds")
        {
            double value = 0.0;
            if (!parseNumber(inArgs[++i], value) || value <= 0.0 || value > kMaxSeconds)
                return fail("--seconds takes a length above 0 and at most 3600");
            outOptions.seconds = value;
            secondsGiven = true;
        }
        else if (arg == "--rate")
        {
            long long value = 0;
            if (!parseInteger(inArgs[++i], value) || value < kMinRate || value > kMaxRate)
                return fail("--rate takes a whole number of hertz from 1000 to 768000");
            outOptions.rate = value;
            rateGiven = true;
        }
        else if (arg.size() > 1 && arg[0] == '-' && arg != "-")
        {
            return fail("unknown option " + arg);
        }
        else
        {
            positional.push_back(arg);
        }
    }
    // The loop's lambda exists only inside each iteration, so the checks after the loop need their
    // own.
    auto fail = [](const std::string& inWhy)
    {
        reportError("render", inWhy);
        std::fputs(kRenderUsage, stderr);
        return kExitUsage;
    };
    // These checks wait until every argument is read, because --generate may come after --seconds
    // or --rate.
    if (!outOptions.generate && (secondsGiven || rateGiven))
        return fail("--seconds and --rate describe a generated input: add --generate");
    // With --generate there is no IN.wav, so only PLUGIN and OUT.wav remain.
    const size_t wanted = outOptions.generate ? 2 : 3;
    if (positional.size() != wanted)
        return fail(outOptions.generate ? "expected PLUGIN and OUT.wav with --generate"
                                        : "expected PLUGIN, IN.wav and OUT.wav");
    outOptions.pluginPath = positional[0];
    if (!outOptions.generate)
        outOptions.inputPath = positional[1];
    // The output is the last path in both forms, so back() serves both counts.
    outOptions.outputPath = positional.back();
    return kExitOk;
}

// True only when both paths exist and share device and inode; a not-yet-existing output gives
// false.
bool isSameFile(const std::string& inA, const std::string& inB)
{
    struct stat a;
    struct stat b;
    return ::stat(inA.c_str(), &a) == 0 && ::stat(inB.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

// Steps in order: parse, refuse overwrites, open or make the source, load and check the plug-in,
// configure and resume it, size the output from its latency, render block by block, then suspend,
// unload and close the file.
int runRenderCommand(int inCount, char** inArgs)
{
    RenderOptions options;
    const int parsed = parseOptions(inCount, inArgs, options);
    // parseOptions returns a negative value only for --help.
    if (parsed < 0)
        return kExitOk; // help was asked for
    if (parsed != kExitOk)
        return parsed;

    // Writing over the plug-in truncates a library that is mapped into this
    // process (it dies of SIGBUS); writing over the input loses it. Links
    // lead to the same file, so files are compared, not names.
    if (isSameFile(options.pluginPath, options.outputPath))
    {
        reportError("render", "the output would overwrite the plug-in " + options.pluginPath);
        return kExitFailed;
    }
    // A generated input has no file that could be overwritten.
    if (!options.generate && isSameFile(options.inputPath, options.outputPath))
    {
        reportError("render", "the output would overwrite the input " + options.inputPath);
        return kExitFailed;
    }

    std::unique_ptr<AudioSourceBase> source;
    std::string error;
    if (options.generate)
    {
        // Rounded to the nearest frame: 3 s at 44100 Hz gives 132300, while 0.00001 s at 1000 Hz
        // rounds to 0, which std::max raises to one frame.
        const long long frames = static_cast<long long>(options.seconds * options.rate + 0.5);
        source = std::make_unique<SignalGenerator>(options.kind, std::max(1LL, frames),
                                                   static_cast<int>(options.rate));
    }
    else
    {
        auto file = std::make_unique<WavFileSource>();
        if (!file->open(options.inputPath, error))
        {
            reportError("render", error);
            return kExitFailed;
        }
        // A non-negative value means the header promised more frames than the file holds; frames()
        // is the count actually read.
        if (file->announcedFramesWhenCut() >= 0)
            std::fprintf(stderr,
                         "vsthost render: warning: %s is cut off: its header announces %lld "
                         "frames, it holds %lld; only those are rendered\n",
                         options.inputPath.c_str(), file->announcedFramesWhenCut(), file->frames());
        source = std::move(file);
    }

    PluginHost host;
    if (!host.load(options.pluginPath, error))
    {
        reportError("render", error);
        return kExitFailed;
    }
    AEffect* effect = host.effect();
    const int numInputs = effect->numInputs;
    const int numOutputs = effect->numOutputs;
    if (numOutputs < 1)
    {
        reportError("render", "the plug-in has no outputs to render");
        return kExitFailed;
    }
    // The default of -1 never fails this test; a program from numPrograms upward is refused before
    // the plug-in is opened.
    if (options.program >= effect->numPrograms)
    {
        reportError("render", "the plug-in has " + std::to_string(effect->numPrograms) +
                                  " programs; there is no program " +
                                  std::to_string(options.program));
        return kExitFailed;
    }
    // Every index is checked before the plug-in is opened or any value applied, so a bad --set
    // stops the run with nothing configured.
    for (const ParameterSetting& setting : options.settings)
    {
        if (setting.index >= effect->numParams)
        {
            reportError("render", "the plug-in has " + std::to_string(effect->numParams) +
                                      " parameters; there is no parameter " +
                                      std::to_string(setting.index));
            return kExitFailed;
        }
    }

    // The output runs at the source's rate, which is the WAV file's own rate or the value of
    // --rate.
    const int rate = source->sampleRate();
    const VstInt32 block = static_cast<VstInt32>(options.blockSize);
    // Rate and block size are set before resume, and parameters after the program so that the
    // program change cannot overwrite them.
    host.open();
    host.setSampleRate(rate);
    host.setBlockSize(block);
    if (options.program >= 0)
        host.setProgram(static_cast<VstInt32>(options.program));
    for (const ParameterSetting& setting : options.settings)
        host.setParameter(setting.index, setting.value);
    host.resume();

    // The latency as reported once processing is on; a plug-in that changes
    // it later is still rendered, only the tail keeps this length.
    const long long latency = std::max<VstInt32>(0, host.latency());
    const long long inputFrames = source->frames();
    const long long totalFrames = inputFrames + latency;

    WavFileWriter writer;
    // The file gets one channel per plug-in output, whatever the input's channel count.
    if (!writer.open(options.outputPath, numOutputs, rate, error))
    {
        reportError("render", error);
        return kExitFailed;
    }

    const int fileChannels = source->channels();
    // Interleaved frames as the source delivers them; outBlock holds interleaved frames as the
    // writer takes them.
    std::vector<float> fileBlock(static_cast<size_t>(block) * fileChannels);
    std::vector<float> outBlock(static_cast<size_t>(block) * numOutputs);
    // Planar buffers that the plug-in reads and writes, with at least one input even for a plug-in
    // that has none. The pointer arrays below stay valid because these vectors are never resized.
    std::vector<std::vector<float>> inputs(std::max(1, numInputs), std::vector<float>(block));
    std::vector<std::vector<float>> outputs(numOutputs, std::vector<float>(block));
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    inputPointers.reserve(inputs.size());
    outputPointers.reserve(outputs.size());
    for (auto& channel : inputs)
        inputPointers.push_back(channel.data());
    for (auto& channel : outputs)
        outputPointers.push_back(channel.data());

    // Progress prints only when the output exceeds ten seconds, for example more than 441000
    // frames at 44100 Hz.
    const bool reportProgress = totalFrames > kProgressAfterSeconds * rate;
    int reportedTenths = 0;
    long long done = 0;
    long long inputLeft = inputFrames;
    while (done < totalFrames)
    {
        // Each call except possibly the last gets a full block; 1000 total frames with --block 512
        // gives 512 and then 488.
        const long long frames = std::min<long long>(block, totalFrames - done);
        long long got = 0;
        // Once the input is used up, only the latency tail remains, and it reads nothing.
        if (inputLeft > 0)
            got = source->read(fileBlock.data(), std::min(frames, inputLeft));
        // When inputLeft is 0, the minimum is 0 and this test fails, so the tail takes the else
        // branch with got 0.
        if (got < std::min(frames, inputLeft))
        {
            // The file shrank while it was read; silence fills the rest.
            std::fprintf(stderr,
                         "vsthost render: warning: %s ended after %lld of its %lld frames; the "
                         "rest is rendered from silence\n",
                         options.inputPath.c_str(), inputFrames - inputLeft + got, inputFrames);
            inputLeft = 0;
        }
        else
            inputLeft -= got;
        // Zeroes everything from the first frame not read, so a short read or the tail feeds
        // silence instead of the previous block's samples.
        std::fill(fileBlock.begin() + got * fileChannels, fileBlock.end(), 0.0f);
        for (int c = 0; c < numInputs; ++c)
        {
            // A stereo source feeding four inputs gives channels 0, 1, 0, 1.
            const int from = c % fileChannels; // mono feeds every input
            for (long long i = 0; i < frames; ++i)
                inputs[c][i] = fileBlock[i * fileChannels + from];
        }
        // The same buffers serve every call; in a short final block only their first frames are
        // used.
        host.process(inputPointers.data(), outputPointers.data(), static_cast<VstInt32>(frames));
        // Planar to interleaved: frame i of output c goes to slot i * numOutputs + c.
        for (long long i = 0; i < frames; ++i)
            for (int c = 0; c < numOutputs; ++c)
                outBlock[i * numOutputs + c] = outputs[c][i];
        if (!writer.write(outBlock.data(), frames))
        {
            reportError("render", "writing " + options.outputPath + " failed");
            return kExitFailed;
        }
        done += frames;
        if (reportProgress)
        {
            // Whole tenths of the total, so 45% done gives 4; a line prints only when a new tenth
            // is reached, and a block that passes several prints once.
            const int tenths = static_cast<int>(done * 10 / totalFrames);
            if (tenths > reportedTenths)
            {
                reportedTenths = tenths;
                std::fprintf(stderr, "vsthost render: %d%% (%.1f of %.1f s)\n", tenths * 10,
                             static_cast<double>(done) / rate,
                             static_cast<double>(totalFrames) / rate);
            }
        }
    }
    // The plug-in is released before the file is finished.
    host.suspend();
    host.unload();
    if (!writer.close())
    {
        reportError("render", "finishing " + options.outputPath + " failed");
        return kExitFailed;
    }
    // The summary goes to stdout, while warnings and progress go to stderr.
    std::printf("rendered %s: %d channels, %d Hz, %lld frames (input %lld + latency %lld)\n",
                options.outputPath.c_str(), numOutputs, rate, totalFrames, inputFrames, latency);
    return kExitOk;
}

} // namespace vsthost
