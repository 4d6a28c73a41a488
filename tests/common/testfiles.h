#pragma once

// Helpers shared by the tests of files, downloads, workbooks and the type library: a temporary
// folder, reading and writing whole files, and a small web server on the loopback address.

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kelvo::testutil {

class TempDir {
public:
    TempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kelvo-typelib-XXXXXX");
        char *made = ::mkdtemp(templ.data());
        if (made == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = made;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &Path() const { return m_path; }
    std::string File(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// An environment variable set for the life of the object, and put back as it was after.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::string &value) : m_name(name)
    {
        const char *old = std::getenv(name);
        m_had = old != nullptr;
        m_old = m_had ? old : "";
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { m_had ? ::setenv(m_name, m_old.c_str(), 1) : ::unsetenv(m_name); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    bool m_had = false;
    std::string m_old;
};

inline void WriteFile(const std::string &path, const std::string &data)
{
    std::ofstream out(path, std::ios::binary);
    out << data;
}

inline std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of the entries of a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A small web server on 127.0.0.1 with a table of answers per path, one thread per connection.
// "/stall" sends headers and then nothing for as long as the server lives, so that only the
// client's own time limit or stop ends the request; "/gone" closes the connection after half the
// body. Requests counts the requests that reached a path.
class LocalWebServer {
public:
    struct Answer {
        int Status = 200;
        std::string Body;
        std::string Location;
        // When not 0: the body goes out one byte at a time, this many milliseconds apart (a slow
        // server), until it is sent, the client goes or the server stops.
        int TrickleMilliseconds = 0;
    };

    LocalWebServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 16) != 0)
            throw std::runtime_error("cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LocalWebServer()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }

    void Set(const std::string &path, Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    std::string Url(const std::string &path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int Requests(const std::string &path) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_requests.find(path);
        return it != m_requests.end() ? it->second : 0;
    }

private:
    void Serve()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            m_workers.emplace_back([this, client] {
                Handle(client);
                ::close(client);
            });
        }
        for (std::thread &t : m_workers)
            t.join();
    }

    void Handle(int client)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::string path = request.substr(4, request.find(' ', 4) - 4);
        Answer answer;
        {
            std::lock_guard lock(m_mutex);
            ++m_requests[path];
            auto it = m_answers.find(path);
            answer = it != m_answers.end() ? it->second : Answer{404, "not found", ""};
        }
        std::string head = "HTTP/1.1 " + std::to_string(answer.Status) + " X\r\n";
        if (!answer.Location.empty())
            head += "Location: " + answer.Location + "\r\n";
        head += "Content-Length: " + std::to_string(answer.Body.size()) +
                "\r\nConnection: close\r\n\r\n";
        Send(client, head);
        if (path == "/stall") {
            while (!m_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return;
        }
        if (path == "/gone") {
            Send(client, answer.Body.substr(0, answer.Body.size() / 2));
            return;
        }
        if (answer.TrickleMilliseconds > 0) {
            for (char c : answer.Body) {
                if (m_stop || !Send(client, std::string(1, c)))
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(answer.TrickleMilliseconds));
            }
            return;
        }
        Send(client, answer.Body);
    }

    // False when the client went (or the connection failed) before all was sent.
    static bool Send(int client, const std::string &data)
    {
        std::size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::send(client, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, int> m_requests;
    std::vector<std::thread> m_workers; // one per connection, joined when the server stops
    std::thread m_thread;
};
} // namespace kelvo::testutil
