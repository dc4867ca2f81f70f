// Suites that open a plug-in's window in vsthost's editor command: one
// display server of their own for the whole suite, the command run with
// mouse steps, the parameter values it prints after them, and a scratch
// folder for each test's pictures.
#pragma once

#include "RunProgram.h"
#include "ScratchFolder.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EditorInHostTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sServer = new XvfbServer;
        std::string error;
        if (!sServer->start(error, "1024x768x24"))
            sStartError = error.empty() ? "Xvfb did not start" : error;
    }
    static void TearDownTestSuite()
    {
        delete sServer;
        sServer = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(sStartError.empty()) << sStartError; }

    // Runs inVsthost's editor command on inPlugin, idling inIdleMs before
    // and after the steps, each entry of inSteps one --step, then
    // inMoreArgs.
    static brxtest::ProgramRun RunEditor(const char* inVsthost, const char* inPlugin,
                                         const char* inIdleMs,
                                         const std::vector<std::string>& inSteps,
                                         const std::vector<std::string>& inMoreArgs)
    {
        std::vector<std::string> args = {inVsthost, "editor", inPlugin, "--idle", inIdleMs};
        for (const std::string& step : inSteps)
        {
            args.push_back("--step");
            args.push_back(step);
        }
        args.insert(args.end(), inMoreArgs.begin(), inMoreArgs.end());
        return brxtest::RunProgram(args);
    }

    // The value vsthost printed for a parameter at the end of its run, -1
    // when it printed none.
    static float PrintedValue(const std::string& inOutput, int inIndex)
    {
        const std::string key = "parameter " + std::to_string(inIndex) + ": ";
        const size_t at = inOutput.find(key);
        if (at == std::string::npos)
            return -1.0f;
        return std::stof(inOutput.substr(at + key.size()));
    }

    brxtest::ScratchFolder mScratch;

    static inline XvfbServer* sServer = nullptr;
    static inline std::string sStartError;
};
