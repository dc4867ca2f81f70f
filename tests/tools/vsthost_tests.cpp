// Runs the vsthost program on the test plug-in and on libraries a host must
// refuse, and reads the WAV files it writes.
#include "RunProgram.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Reads the whole file as bytes into a string, so a test can compare a file before and after a run
// and see whether anything was written to it.
std::string readFile(const std::string& inPath)
{
    std::ifstream file(inPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Puts the built program's path in front of the given arguments. The returned run carries the exit
// code and what the program wrote to stdout and stderr.
brxtest::ProgramRun runVsthost(const std::vector<std::string>& inArgs)
{
    std::vector<std::string> args = {VSTHOST_PATH};
    args.insert(args.end(), inArgs.begin(), inArgs.end());
    return brxtest::RunProgram(args);
}

// A decoded WAV file: what libsndfile reported about it and its samples, read as float whatever
// the stored format. Zero channels means the file could not be opened.
struct Audio
{
    int channels = 0;
    int rate = 0;
    int format = 0;
    std::vector<float> samples; // interleaved
    long long frames() const
    {
        // Guards against dividing by zero when the file did not open. For example, 2 channels and
        // 9614 samples give 4807 frames.
        return channels ? static_cast<long long>(samples.size()) / channels : 0;
    }
    float at(long long inFrame, int inChannel) const
    {
        // Interleaved index: in a stereo file, frame 3 channel 1 is sample 3 * 2 + 1 = 7.
        return samples[inFrame * channels + inChannel];
    }
};

// Returns an empty Audio when the file cannot be opened, so the size checks fail instead of
// reading garbage. The format field keeps the stored format so tests can check that the host wrote
// 32-bit float WAV.
Audio readWav(const std::string& inPath)
{
    Audio audio;
    SF_INFO info{};
    SNDFILE* file = sf_open(inPath.c_str(), SFM_READ, &info);
    if (!file)
        return audio;
    audio.channels = info.channels;
    audio.rate = info.samplerate;
    audio.format = info.format;
    // The buffer must hold every frame of every channel before sf_readf_float fills it.
    audio.samples.resize(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_float(file, audio.samples.data(), info.frames);
    sf_close(file);
    return audio;
}

// Writes 32-bit float WAV. Because ASSERT_NE is inside a helper, a failed open returns only from
// this function, and the calling test goes on.
void writeWav(const std::string& inPath, int inChannels, int inRate,
              const std::vector<float>& inSamples)
{
    SF_INFO info{};
    info.channels = inChannels;
    info.samplerate = inRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(inPath.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    // The frame count is the sample count divided by the channels, so a trailing partial frame is
    // dropped.
    sf_writef_float(file, inSamples.data(), static_cast<sf_count_t>(inSamples.size() / inChannels));
    sf_close(file);
}

// The test plug-in reports a latency of 7 ("latency: 7" below), and every rendered file is
// expected to be that many frames longer than its input.
constexpr long long kTestLatency = 7;

TEST(VsthostInfo, PrintsWhatTheTestPluginReports)
{
    const brxtest::ProgramRun run = runVsthost({"info", TEST_PLUGIN_PATH});
    ASSERT_EQ(run.mExitCode, 0) << run.mErr;
    const char* expected[] = {
        "name: Test Effect\n",
        "vendor: Test Vendor\n",
        "product: Test Product\n",
        "unique ID: 0x54657374 (1415934836, 'Test')\n",
        "version: 1\n",
        "vendor version: 0\n",
        "VST version: 2400\n",
        "inputs: 2\n",
        "outputs: 2\n",
        "flags: 0x00000211 (editor, replacing, no-sound-in-stop)\n",
        "editor: yes\n",
        "latency: 7\n",
        "programs: 2 (current: 0)\n",
        "  program 0: \"First\"\n",
        "  program 1: \"Second\"\n",
        "parameters: 3\n",
        "  parameter 0: name \"Param 0\", label \"dB\", value 1.000000, display \"0.00\"\n",
        "  parameter 1: name \"Param 1\", label \"dB\", value 0.500000, display \"-6.02\"\n",
        // The layer cuts the effect's overlong display text.
        ("  parameter 2: name \"Param 2\", label \"dB\", value 0.250000, display \"a very long "
         "display tex\"\n"),
    };
    // Each expected line only has to appear somewhere in stdout, so the order of the lines and any
    // extra lines are not checked.
    for (const char* line : expected)
        EXPECT_NE(run.mOut.find(line), std::string::npos) << line << run.mOut;
}

TEST(VsthostRender, GeneratedImpulseComesOutWithTheGainAndLatencyTail)
{
    const brxtest::ScratchFolder scratch;
    const std::string out = scratch.Path("impulse.wav");
    const brxtest::ProgramRun run =
        runVsthost({"render", TEST_PLUGIN_PATH, "--generate", "impulse", "--seconds", "0.1",
                    "--rate", "48000", "--block", "64", "--set", "0=0.5", out});
    ASSERT_EQ(run.mExitCode, 0) << run.mErr;
    const Audio audio = readWav(out);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.rate, 48000);
    EXPECT_EQ(audio.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    // 4800 input frames plus the 7-frame tail give 4807.
    ASSERT_EQ(audio.frames(), 4800 + kTestLatency);
    for (long long i = 0; i < audio.frames(); ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(audio.at(i, c), i == 0 ? 0.5f : 0.0f) << i;
}

// A file input keeps its rate and channels; mono feeds both inputs; a block
// size that does not divide the length loses nothing.
TEST(VsthostRender, FileInputPassesThroughEveryFrame)
{
    // One scratch folder serves both passes, so the mono pass's input and output files are
    // overwritten by the stereo pass.
    const brxtest::ScratchFolder scratch;
    for (int channels : {1, 2})
    {
        SCOPED_TRACE(channels);
        const long long frames = 1000;
        std::vector<float> samples(frames * channels);
        for (long long i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                samples[i * channels + c] =
                    (c == 0 ? 1.0f : -1.0f) * static_cast<float>(i + 1) / frames;
        const std::string in = scratch.Path("input.wav");
        const std::string out = scratch.Path("output.wav");
        writeWav(in, channels, 22050, samples);
        const brxtest::ProgramRun run =
            runVsthost({"render", TEST_PLUGIN_PATH, in, out, "--block", "97", "--program", "1"});
        ASSERT_EQ(run.mExitCode, 0) << run.mErr;
        EXPECT_NE(run.mOut.find("latency 7"), std::string::npos) << run.mOut;
        const Audio audio = readWav(out);
        EXPECT_EQ(audio.rate, 22050);
        // The output is always stereo, even when the input is mono.
        ASSERT_EQ(audio.channels, 2);
        ASSERT_EQ(audio.frames(), frames + kTestLatency);
        for (long long i = 0; i < audio.frames(); ++i)
        {
            for (int c = 0; c < 2; ++c)
            {
                // c % channels sends the single mono channel to both outputs and gives stereo each
                // its own channel. Frames past the input, the latency tail, must be silent.
                const float expected = i < frames ? samples[i * channels + c % channels] : 0.0f;
                ASSERT_EQ(audio.at(i, c), expected) << "frame " << i << " channel " << c;
            }
        }
    }
}

// Checks each generator: 0.5 s at 8000 Hz is 4000 frames plus the tail.
TEST(VsthostRender, GeneratedSignalsAreBoundedAndNotSilent)
{
    const brxtest::ScratchFolder scratch;
    for (const char* kind : {"noise", "sine", "sweep"})
    {
        SCOPED_TRACE(kind);
        const std::string out = scratch.Path(std::string(kind) + ".wav");
        const brxtest::ProgramRun run = runVsthost({"render", TEST_PLUGIN_PATH, "--generate", kind,
                                                    "--seconds", "0.5", "--rate", "8000", out});
        ASSERT_EQ(run.mExitCode, 0) << run.mErr;
        const Audio audio = readWav(out);
        ASSERT_EQ(audio.frames(), 4000 + kTestLatency);
        double energy = 0.0;
        for (float sample : audio.samples)
        {
            ASSERT_TRUE(std::isfinite(sample));
            // Every generated signal, after the effect, must peak at no more than 0.5.
            ASSERT_LE(std::fabs(sample), 0.5f);
            energy += sample * sample;
        }
        // The mean square over all samples, tail included, must exceed 0.01, which is an RMS above
        // 0.1.
        EXPECT_GT(energy / audio.samples.size(), 0.01);
    }
}

TEST(VsthostRender, LongRendersReportProgress)
{
    const brxtest::ScratchFolder scratch;
    const std::string out = scratch.Path("long.wav");
    const brxtest::ProgramRun run = runVsthost({"render", TEST_PLUGIN_PATH, "--generate", "sine",
                                                "--seconds", "12", "--rate", "1000", out});
    ASSERT_EQ(run.mExitCode, 0) << run.mErr;
    EXPECT_NE(run.mErr.find("50%"), std::string::npos) << run.mErr;
    EXPECT_NE(run.mErr.find("100%"), std::string::npos) << run.mErr;
}

// The plug-in is mapped into the host while it renders: writing over it
// kills the host, writing over the input loses it. Links lead to the same
// files and must be refused as well, before anything is written.
TEST(VsthostRender, RefusesOutputsThatAreThePluginOrTheInput)
{
    const brxtest::ScratchFolder scratch;
    const std::string plugin = scratch.Path("guarded_plugin.so");
    const std::string input = scratch.Path("guarded_input.wav");
    {
        std::ifstream from(TEST_PLUGIN_PATH, std::ios::binary);
        std::ofstream to(plugin, std::ios::binary);
        to << from.rdbuf();
    }
    writeWav(input, 1, 44100, std::vector<float>(300, 0.25f));
    // Snapshots of both files. After every refused run they must match byte for byte.
    const std::string pluginBytes = readFile(plugin);
    const std::string inputBytes = readFile(input);
    const std::string pluginLink = scratch.Path("link_to_plugin.wav");
    const std::string inputLink = scratch.Path("link_to_input.wav");
    const std::string inputHardLink = scratch.Path("hard_link_to_input.wav");
    ASSERT_EQ(::symlink(plugin.c_str(), pluginLink.c_str()), 0);
    ASSERT_EQ(::symlink(input.c_str(), inputLink.c_str()), 0);
    // A hard link shares the input's file rather than pointing at its path, so comparing path
    // names alone would not catch it.
    ASSERT_EQ(::link(input.c_str(), inputHardLink.c_str()), 0);

    const struct
    {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"render", plugin, input, plugin}, "overwrite the plug-in"},
        {{"render", plugin, input, pluginLink}, "overwrite the plug-in"},
        {{"render", plugin, "--generate", "noise", pluginLink}, "overwrite the plug-in"},
        {{"render", plugin, input, inputLink}, "overwrite the input"},
        {{"render", plugin, input, inputHardLink}, "overwrite the input"},
    };
    // Each case must exit with 1, name the reason on stderr and leave both the plug-in copy and
    // the input unchanged.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.back());
        const brxtest::ProgramRun run = runVsthost(c.args);
        EXPECT_EQ(run.mExitCode, 1) << run.mErr;
        EXPECT_NE(run.mErr.find(c.message), std::string::npos) << run.mErr;
        EXPECT_EQ(readFile(plugin), pluginBytes);
        EXPECT_EQ(readFile(input), inputBytes);
    }
}

// libsndfile reads a WAV file whose data was cut off as a shorter file; the
// user hears of it.
TEST(VsthostRender, SaysWhenTheInputIsCutOff)
{
    const brxtest::ScratchFolder scratch;
    const std::string in = scratch.Path("cut.wav");
    const std::string out = scratch.Path("cut_out.wav");
    // 1000 mono float samples take 4 bytes each.
    writeWav(in, 1, 44100, std::vector<float>(1000, 0.5f));
    const std::string whole = readFile(in);
    // Keep the header and the first 600 samples.
    const size_t dataAt = whole.find("data") + 8;
    // Keeps 600 * 4 = 2400 bytes of sample data, while the header still claims 1000 frames.
    ASSERT_EQ(::truncate(in.c_str(), static_cast<off_t>(dataAt + 600 * 4)), 0);
    const brxtest::ProgramRun run = runVsthost({"render", TEST_PLUGIN_PATH, in, out});
    ASSERT_EQ(run.mExitCode, 0) << run.mErr;
    EXPECT_NE(run.mErr.find("cut off"), std::string::npos) << run.mErr;
    // The message is expected to give the frame count the header promised.
    EXPECT_NE(run.mErr.find("1000"), std::string::npos) << run.mErr;
    // Only the 600 frames that could be read are rendered, plus the 7-frame tail.
    EXPECT_EQ(readWav(out).frames(), 600 + kTestLatency);
}

// One failing command line. The name becomes the test's name, so it must be unique and fit for a
// test name.
struct Failure
{
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;
};

// Each test gets its own scratch folder, which holds a text file named like a library and a short
// silent mono WAV.
class VsthostFailure : public ::testing::TestWithParam<Failure>
{
protected:
    void SetUp() override
    {
        // The temporary stream is flushed and closed at the end of this statement, before the WAV
        // is written.
        std::ofstream(textFile()) << "this is text, not a library\n";
        std::vector<float> silence(100, 0.0f);
        writeWav(inputFile(), 1, 44100, silence);
    }
    std::string textFile() const { return mScratch.Path("text.so"); }
    std::string inputFile() const { return mScratch.Path("silence.wav"); }

    const brxtest::ScratchFolder mScratch;
};

// Every way to fail ends with a message and a non-zero exit, never a crash.
TEST_P(VsthostFailure, ExitsWithAMessage)
{
    const Failure& c = GetParam();
    // Turns the placeholders into paths, which are only known once this test's scratch folder
    // exists.
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
    {
        if (arg == "@TEXT")
            args.push_back(textFile());
        else if (arg == "@IN")
            args.push_back(inputFile());
        else if (arg == "@OUT")
            args.push_back(mScratch.Path("failure_out.wav"));
        else
            args.push_back(arg);
    }
    const brxtest::ProgramRun run = runVsthost(args);
    EXPECT_EQ(run.mExitCode, c.exitCode) << run.mErr;
    EXPECT_NE(run.mErr.find(c.message), std::string::npos) << run.mErr;
}

// A std::string so that it fits into the std::vector<std::string> argument lists below.
const std::string kPlugin = TEST_PLUGIN_PATH;

// Exit code 1 is used for failures at run time: loading the library, reading or writing files, and
// parameters or programs the plug-in lacks. Exit code 2 is used for malformed command lines and
// option combinations. The last lambda names each instance after its Failure's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, VsthostFailure,
    ::testing::Values(
        Failure{"MissingPlugin", {"info", "/nonexistent/plugin.so"}, 1, "no such file"},
        Failure{"TextFileNamedSo", {"info", "@TEXT"}, 1, "not a loadable plug-in library"},
        Failure{"LibraryWithoutEntry", {"info", PLAIN_LIBRARY_PATH}, 1, "has no VSTPluginMain"},
        Failure{
            "RefusedInstance", {"info", REFUSING_PLUGIN_PATH}, 1, "refused to create an instance"},
        Failure{"WrongMagic", {"info", WRONG_MAGIC_PLUGIN_PATH}, 1, "magic number"},
        Failure{
            "RenderMissingPlugin", {"render", "/nonexistent.so", "@IN", "@OUT"}, 1, "no such file"},
        Failure{"RenderTextFile", {"render", "@TEXT", "@IN", "@OUT"}, 1, "not a loadable"},
        Failure{"MissingInput",
                {"render", kPlugin, "/nonexistent/in.wav", "@OUT"},
                1,
                "cannot read the audio file"},
        Failure{"InputIsNoAudio",
                {"render", kPlugin, "@TEXT", "@OUT"},
                1,
                "cannot read the audio file"},
        Failure{"OutputOverInput", {"render", kPlugin, "@IN", "@IN"}, 1, "overwrite the input"},
        Failure{"UnwritableOutput",
                {"render", kPlugin, "@IN", "/nonexistent/out.wav"},
                1,
                "cannot write the audio file"},
        Failure{"NoSuchParameter",
                {"render", kPlugin, "@IN", "@OUT", "--set", "3=0.5"},
                1,
                "no parameter 3"},
        Failure{"NoSuchProgram",
                {"render", kPlugin, "@IN", "@OUT", "--program", "2"},
                1,
                "no program 2"},
        Failure{
            "ValueOutOfRange", {"render", kPlugin, "@IN", "@OUT", "--set", "0=1.5"}, 2, "--set"},
        Failure{"MalformedSetting", {"render", kPlugin, "@IN", "@OUT", "--set", "x"}, 2, "--set"},
        Failure{"ZeroBlock", {"render", kPlugin, "@IN", "@OUT", "--block", "0"}, 2, "--block"},
        Failure{
            "UnknownSignal", {"render", kPlugin, "--generate", "pink", "@OUT"}, 2, "--generate"},
        Failure{"RateWithoutGenerate",
                {"render", kPlugin, "@IN", "@OUT", "--rate", "8000"},
                2,
                "--generate"},
        Failure{"MissingOutput", {"render", kPlugin, "@IN"}, 2, "expected PLUGIN"},
        Failure{"OptionWithoutValue",
                {"render", kPlugin, "@IN", "@OUT", "--block"},
                2,
                "needs a value"},
        Failure{"InfoWithoutPlugin", {"info"}, 2, "usage"}, Failure{"NoCommand", {}, 2, "usage"},
        Failure{"UnknownCommand", {"play", kPlugin}, 2, "unknown command"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

} // namespace
