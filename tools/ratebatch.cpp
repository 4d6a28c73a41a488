#include "ratebatch.h"

#include "base/utils.h"
#include "base/vertaal.h"

#include <algorithm>
#include <condition_variable>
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

std::int32_t ThreadsBeside(std::int32_t jobs, std::size_t count)
{
    if (count <= 1 || jobs <= 1) {
        return 0;
    }
    return static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(jobs), count)) -
           1;
}

Workers::Workers(std::int32_t threads, std::function<void()> prepare)
    : m_prepare(std::move(prepare)), m_threads(static_cast<std::size_t>(std::max(threads, 0)))
{
    if (!m_threads.empty()) {
        Start(0);
    }
}

Workers::~Workers()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    JoinAll();
}

// Starts the thread of a slot; where that fails (the system allows no more threads), the slot
// and those it would have started stay empty and the others do the work.
void Workers::Start(std::size_t slot)
{
    try {
        m_threads[slot] = std::thread([this, slot] { Body(slot); });
        Settle(1);
    } catch (const std::system_error &) {
        std::size_t slots = 0;
        std::vector<std::size_t> pending{slot};
        while (!pending.empty()) {
            const std::size_t s = pending.back();
            pending.pop_back();
            ++slots;
            for (const std::size_t child : {2 * s + 1, 2 * s + 2}) {
                if (child < m_threads.size()) {
                    pending.push_back(child);
                }
            }
        }
        Settle(slots);
    }
}

void Workers::Settle(std::size_t slots)
{
    {
        std::lock_guard lock(m_mutex);
        m_settled += slots;
    }
    m_cv.notify_all();
}

void Workers::Body(std::size_t slot)
{
    for (const std::size_t child : {2 * slot + 1, 2 * slot + 2}) {
        if (child < m_threads.size()) {
            Start(child);
        }
    }
    try {
        if (m_prepare) {
            m_prepare();
        }
    } catch (...) {
        // The work sets up again what it needs.
    }
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_work != nullptr || m_stop; });
        if (m_work == nullptr) {
            return;
        }
    }
    Drain();
}

void Workers::Drain()
{
    for (;;) {
        if (m_failed.load()) {
            return;
        }
        const std::size_t i = m_next.fetch_add(1);
        if (i >= m_count) {
            return;
        }
        try {
            (*m_work)(i);
        } catch (...) {
            std::lock_guard lock(m_mutex);
            if (!m_error) {
                m_error = std::current_exception();
            }
            m_failed = true;
        }
    }
}

// Waits until every slot's thread was started (or could not be) and joins them.
void Workers::JoinAll()
{
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_settled == m_threads.size(); });
    }
    for (std::thread &thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void Workers::Run(std::size_t count, const std::function<void(std::size_t)> &work)
{
    {
        std::lock_guard lock(m_mutex);
        m_count = count;
        m_work = &work;
    }
    m_cv.notify_all();
    Drain();
    JoinAll();
    if (m_error) {
        std::rethrow_exception(m_error);
    }
}

int Run(const std::vector<Entry> &entries, const Options &options, Workers &workers,
        rateoutput::Writer &writer, const std::function<int(const std::string &file)> &calculate)
{
    using rateoutput::LocationResults;
    const std::size_t count = entries.size();
    // Under the lock: the locations calculated and not yet written, the first location not yet
    // written, the number calculated, and whether a thread is writing.
    std::mutex mutex;
    std::condition_variable written; // `next` moved on
    const std::size_t ahead = ResultsAhead(workers.Count());
    std::vector<std::unique_ptr<LocationResults>> done(count);
    std::size_t next = 0;
    std::size_t finished = 0;
    bool writing = false;
    // Only the thread that writes touches the status (one at a time, handed on under the lock).
    int status = driver::ExitOk;
    const bool progress = options.Progress && count > ProgressAbove;

    auto showProgress = [&](std::size_t calculated) {
        const std::string line = "\r" + vertaal(Context, "Berekend") + ": " +
                                 std::to_string(calculated) + " " + vertaal(Context, "van") + " " +
                                 std::to_string(count) + " " + vertaal(Context, "locaties") +
                                 "\033[K";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    };
    // Writes one location's messages and results (outside the lock, by the writing thread).
    auto write = [&](const LocationResults &r, std::size_t calculated) {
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
                showProgress(calculated);
            }
            std::fflush(stderr);
        }
        WriteOut(writer.Separator() + r.Text);
        status = std::max(status, r.Code);
    };

    auto work = [&](std::size_t index) {
        {
            // The location before this one that is furthest back is always being calculated or
            // written (the locations are taken in order), so `next` moves on.
            std::unique_lock lock(mutex);
            written.wait(lock, [&] { return index < next + ahead; });
        }
        const Entry &entry = entries[index];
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

        // The location is handed over under the lock. One thread at a time writes: the one that
        // finds no other writing takes every location that is ready in order, writes them with
        // the lock released (so that the others hand over theirs meanwhile without waiting for
        // the output) and looks again, until the next location is not yet calculated.
        std::unique_lock lock(mutex);
        done[index] = std::move(results);
        ++finished;
        if (writing) {
            return;
        }
        writing = true;
        for (;;) {
            std::vector<std::unique_ptr<LocationResults>> ready;
            while (next < count && done[next] != nullptr) {
                ready.push_back(std::move(done[next]));
                ++next;
            }
            const std::size_t calculated = finished;
            const bool more = next < count;
            lock.unlock();
            if (!ready.empty()) {
                written.notify_all();
            }
            for (const auto &r : ready) {
                write(*r, calculated);
            }
            if (progress && more) {
                showProgress(calculated);
            }
            ready.clear();
            lock.lock();
            // Again while the next location is ready, or others finished meanwhile (for the
            // progress line).
            const bool nextReady = next < count && done[next] != nullptr;
            if (!nextReady && !(progress && more && finished != calculated)) {
                break;
            }
        }
        writing = false;
    };

    WriteOut(writer.Begin());
    workers.Run(count, work);
    if (progress) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    WriteOut(writer.End());
    std::fflush(stdout);
    return status;
}

} // namespace kelvo::ratebatch
