#pragma once

// Running a development driver as a separate program, in a temporary folder of the test's own,
// with its exit status, standard output and standard error.

#include "run_process.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvo::testutil {

// A test with a temporary folder named after the prefix, the process and the test, made empty
// before the test and removed after it.
class DriverTest : public ::testing::Test {
protected:
    explicit DriverTest(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_dir = std::filesystem::temp_directory_path() /
                (m_prefix + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Runs the program in the temporary folder (so that no workbook of the test's own folder is
    // found as the type library) with the arguments; extra environment entries ("NAME=value")
    // replace those of the test.
    Outcome RunDriver(const char *program, const std::vector<std::string> &args,
                      const std::vector<std::string> &env)
    {
        return RunProcess(program, args, env, m_dir);
    }

    std::filesystem::path m_dir;

private:
    std::string m_prefix;
};

} // namespace kelvo::testutil
