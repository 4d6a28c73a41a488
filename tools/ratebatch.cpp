#include "ratebatch.h"

#include "base/threadutils.h"
#include "base/utils.h"
#include "base/vertaal.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace kelvo::ratebatch {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Context = "kelvo-rate";

bool IsFolder(const std::string &name)
{
    std::error_code ec;
    return fs::is_directory(name, ec);
}

bool IsLocationFile(const fs::directory_entry &entry)
{
    const std::string name = entry.path().filename().string();
    std::error_code ec;
    return !name.empty() && name[0] != '.' && entry.is_regular_file(ec) &&
           LowerCaseText(entry.path().extension().string()) == ".kln";
}

void WriteOut(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

std::vector<Entry> ExpandLocations(const std::vector<std::string> &names)
{
    std::vector<Entry> entries;
    for (const std::string &name : names) {
        if (!IsFolder(name)) {
            entries.push_back({name, {}});
            continue;
        }
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto &entry : fs::directory_iterator(name, ec)) {
            if (IsLocationFile(entry)) {
                files.push_back(entry.path().string());
            }
        }
        std::sort(files.begin(), files.end());
        if (ec) {
            entries.push_back({name, vertaal(Context, "Map niet te lezen") + ": " + name + " (" +
                                         ec.message() + ")."});
        } else if (files.empty()) {
            entries.push_back(
                {name, vertaal(Context, "Geen locatiebestanden (.kln) in") + " " + name + "."});
        }
        for (std::string &file : files) {
            entries.push_back({std::move(file), {}});
        }
    }
    return entries;
}

bool NamesSeveral(const std::vector<std::string> &names)
{
    return names.size() > 1 || (names.size() == 1 && IsFolder(names.front()));
}

int Run(const std::vector<Entry> &entries, const Options &options, rateoutput::Writer &writer,
        const std::function<int(const std::string &file)> &calculate)
{
    using rateoutput::LocationResults;
    const std::size_t count = entries.size();
    std::vector<std::unique_ptr<LocationResults>> done(count);
    std::mutex mutex;
    std::size_t next = 0;     // the first location not yet written
    std::size_t finished = 0; // locations calculated
    int status = driver::ExitOk;
    const bool progress = options.Progress && count > ProgressAbove;

    auto showProgress = [&] {
        const std::string line = "\r" + vertaal(Context, "Berekend") + ": " +
                                 std::to_string(finished) + " " + vertaal(Context, "van") + " " +
                                 std::to_string(count) + " " + vertaal(Context, "locaties") +
                                 "\033[K";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    };
    // Writes the locations that are done and have all before them written (under the lock).
    auto writeReady = [&] {
        while (next < count && done[next] != nullptr) {
            LocationResults &r = *done[next];
            if (!r.Messages.empty()) {
                // The results before these messages come first also where both go to one file.
                std::fflush(stdout);
                if (progress) {
                    std::fputs("\r\033[K", stderr);
                }
                for (const std::string &message : r.Messages) {
                    const std::string line =
                        (options.NameMessages ? r.File + ": " : std::string()) + message + "\n";
                    std::fputs(line.c_str(), stderr);
                }
                if (progress) {
                    showProgress();
                }
                std::fflush(stderr);
            }
            WriteOut(writer.Separator() + r.Text);
            status = std::max(status, r.Code);
            done[next].reset();
            ++next;
        }
    };

    auto work = [&](std::int32_t index) {
        const Entry &entry = entries[static_cast<std::size_t>(index)];
        auto results = std::make_unique<LocationResults>();
        results->File = entry.File;
        results->Structured = options.Structured;
        if (!entry.Problem.empty()) {
            results->Messages.push_back(entry.Problem);
            results->Code = driver::ExitFailed;
        } else {
            driver::CurrentSink = results.get();
            rateoutput::CurrentResults = results.get();
            try {
                results->Code = calculate(entry.File);
            } catch (const std::exception &e) {
                results->Messages.emplace_back(e.what());
                results->Code = driver::ExitFailed;
            } catch (...) {
                results->Messages.push_back(vertaal(Context, "Onbekende fout") + ".");
                results->Code = driver::ExitFailed;
            }
            driver::CurrentSink = nullptr;
            rateoutput::CurrentResults = nullptr;
        }
        // The text is made on this thread; only the writing waits for the others. What it was
        // made of is dropped.
        results->Text = writer.Location(*results);
        results->Out.clear();
        results->Out.shrink_to_fit();
        results->Circuits = {};
        results->Series.reset();
        std::lock_guard lock(mutex);
        done[static_cast<std::size_t>(index)] = std::move(results);
        ++finished;
        writeReady();
        if (progress && next < count) {
            showProgress();
        }
    };

    WriteOut(writer.Begin());
    if (count > 0) {
        TThreadPool pool;
        const auto jobs = static_cast<std::int32_t>(
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max(options.Jobs, 1)), 1, count));
        pool.SetMaxWorkerThreads(jobs);
        pool.ParallelFor(0, static_cast<std::int32_t>(count) - 1, work);
    }
    if (progress) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    WriteOut(writer.End());
    std::fflush(stdout);
    return status;
}

} // namespace kelvo::ratebatch
