// kelvo-view run as a separate program: a location drawn offscreen into a picture, a file that
// cannot be read, bad arguments.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

class KelvoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() /
               ("kelvo_view_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    Outcome View(const std::vector<std::string> &args)
    {
        const fs::path err = dir_ / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<std::string> strings{KELVO_VIEW_EXE};
        strings.insert(strings.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (auto &s : strings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        // Offscreen, with the per-user folders of the test.
        std::vector<std::string> env;
        for (char **e = environ; *e != nullptr; ++e) {
            if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) {
                env.emplace_back(*e);
            }
        }
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char *> envp;
        for (auto &e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);

        Outcome outcome;
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream in(err);
        std::ostringstream text;
        text << in.rdbuf();
        outcome.err = text.str();
        return outcome;
    }

    // Width and height from the header of a PNG file; 0 x 0 when it is none.
    static std::pair<unsigned, unsigned> PngSize(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char *>(header), sizeof header);
        if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
            return {0, 0};
        }
        const auto be = [&](int at) {
            return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
                   (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]);
        };
        return {be(16), be(20)};
    }

    fs::path dir_;
};

TEST_F(KelvoViewTest, DrawsTheLocationsIntoAPicture)
{
    const fs::path png = dir_ / "locatie.png";
    const Outcome o = View({"--png", png.string(), "--size", "900x600",
                            KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln",
                            KELVO_EXAMPLES_DIR "/circuit_in_lucht.kln"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(PngSize(png), (std::pair<unsigned, unsigned>{900, 600}));
}

TEST_F(KelvoViewTest, AFileThatCannotBeReadIsLeftOut)
{
    const fs::path png = dir_ / "locatie.png";
    const std::string missing = (dir_ / "bestaat_niet.kln").string();
    const Outcome o = View({"--png", png.string(), missing,
                            KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(missing + ": niet gelezen."), std::string::npos) << o.err;
    EXPECT_GT(PngSize(png).first, 0u);
}

TEST_F(KelvoViewTest, BadArguments)
{
    EXPECT_EQ(View({}).status, 2);
    EXPECT_EQ(View({"--size", "12", "x.kln"}).status, 2);
    EXPECT_EQ(View({"--onbekend", "x.kln"}).status, 2);
}

} // namespace
