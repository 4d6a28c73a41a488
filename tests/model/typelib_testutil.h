#pragma once

// Helpers shared by the workbook, download and type library tests: a temporary folder and
// writers for small xlsx fixtures.

#include <arpa/inet.h>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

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

// A cell of a fixture sheet: empty (monostate), number, Boolean or text.
using FixtureCell = std::variant<std::monostate, double, bool, std::string>;
using FixtureRow = std::vector<FixtureCell>;
struct FixtureSheet {
    std::string Name;
    std::vector<FixtureRow> Rows; // row 1 first, column A first
};

// Writes the sheets with the spreadsheet writer library (shared strings, numbers, Booleans).
inline void WriteXlsx(const std::string &path, const std::vector<FixtureSheet> &sheets)
{
    lxw_workbook *wb = workbook_new(path.c_str());
    ASSERT_NE(wb, nullptr);
    for (const FixtureSheet &s : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, s.Name.c_str());
        ASSERT_NE(ws, nullptr) << s.Name;
        for (std::size_t r = 0; r < s.Rows.size(); ++r) {
            for (std::size_t c = 0; c < s.Rows[r].size(); ++c) {
                const FixtureCell &cell = s.Rows[r][c];
                auto row = static_cast<lxw_row_t>(r);
                auto col = static_cast<lxw_col_t>(c);
                if (const double *d = std::get_if<double>(&cell))
                    worksheet_write_number(ws, row, col, *d, nullptr);
                else if (const bool *b = std::get_if<bool>(&cell))
                    worksheet_write_boolean(ws, row, col, *b ? 1 : 0, nullptr);
                else if (const std::string *t = std::get_if<std::string>(&cell))
                    worksheet_write_string(ws, row, col, t->c_str(), nullptr);
            }
        }
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Writes a zip archive whose entries are given as name -> content (for hand-made xlsx parts).
inline void WriteZip(const std::string &path, const std::map<std::string, std::string> &entries)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto &[name, content] : entries) {
        char *copy = static_cast<char *>(std::malloc(content.size() + 1));
        std::copy(content.begin(), content.end(), copy);
        zip_source_t *src = zip_source_buffer(z, copy, content.size(), 1);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(z), 0);
}

inline double ParseFixtureNumber(const std::string &text)
{
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw std::runtime_error("not a number in a fixture: " + text);
    return value;
}

// Reads a .cells fixture source (see tests/data/typelib/make_xls.py): "=Name" starts a sheet,
// "//" lines are notes, other lines are rows of tab-separated cells; "#2.5" a number, "?1" and
// "?0" Booleans, "~" an empty cell, "_" a text of one blank, anything else a text.
inline std::vector<FixtureSheet> ReadCellsFile(const std::string &path)
{
    std::vector<FixtureSheet> sheets;
    std::istringstream in(ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        if (line[0] == '=') {
            sheets.push_back(FixtureSheet{line.substr(1), {}});
            continue;
        }
        FixtureRow row;
        std::size_t start = 0;
        for (;;) {
            std::size_t tab = line.find('\t', start);
            std::string token = line.substr(start, tab == std::string::npos ? tab : tab - start);
            if (token == "~")
                row.emplace_back(std::monostate{});
            else if (token == "_")
                row.emplace_back(std::string(" "));
            else if (!token.empty() && token[0] == '#')
                row.emplace_back(ParseFixtureNumber(token.substr(1)));
            else if (token == "?1" || token == "?0")
                row.emplace_back(token == "?1");
            else
                row.emplace_back(token);
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (sheets.empty())
            throw std::runtime_error("row before the first sheet in " + path);
        sheets.back().Rows.push_back(std::move(row));
    }
    return sheets;
}

// A small web server on 127.0.0.1 with a table of answers per path, one thread per connection.
// "/stall" sends headers and then nothing; "/gone" closes the connection after half the body.
class LocalWebServer {
public:
    struct Answer {
        int Status = 200;
        std::string Body;
        std::string Location;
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
            for (int i = 0; i < 100 && !m_stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return;
        }
        if (path == "/gone") {
            Send(client, answer.Body.substr(0, answer.Body.size() / 2));
            return;
        }
        Send(client, answer.Body);
    }

    static void Send(int client, const std::string &data)
    {
        std::size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::send(client, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::vector<std::thread> m_workers; // one per connection, joined when the server stops
    std::thread m_thread;
};

} // namespace kelvo::testutil
