/*
 * Keeps a registry from a program's name to the functions that make its rows of cases. add_table
 * fills it, and cases_of calls the stored functions anew at each request and joins their rows in
 * the order they were added. The other functions turn a level's name into its value, describe
 * unusual streams and build expected error lines in GBK.
 */
#include "support/cases.hpp"

#include "support/programs.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace testing_support {

namespace {

using table_maker = std::function<std::vector<io_case>()>;

// The map is a local static so that it exists by the first call, even when add_table runs from the
// initializer of a global in another source file, whose order against this one is unspecified.
std::map<std::string, std::vector<table_maker>>& added_tables()
{
    static std::map<std::string, std::vector<table_maker>> tables;
    return tables;
}

} // namespace

bool add_table(const std::string& program, std::function<std::vector<io_case>()> table)
{
    const std::vector<std::string>& names = program_names();
    // The check keeps rows from being stored under a name that is not among the programs. Thrown
    // from the initializer of a global, the exception ends the process before main.
    if (std::find(names.begin(), names.end(), program) == names.end()) {
        throw std::invalid_argument("cases of an unknown program: " + program);
    }
    added_tables()[program].push_back(std::move(table));
    return true;
}

std::vector<io_case> cases_of(const std::string& program)
{
    std::vector<io_case> rows;
    const auto found = added_tables().find(program);
    if (found != added_tables().end()) {
        for (const table_maker& make : found->second) {
            for (io_case& c : make()) {
                rows.push_back(std::move(c));
            }
        }
    }
    return rows;
}

level level_named(const std::string& name)
{
    const std::pair<const char*, level> named[] = {
        {"example", level::example}, {"standard", level::standard}, {"exact", level::exact}};
    for (const auto& [text, l] : named) {
        if (name == text) {
            return l;
        }
    }
    throw std::invalid_argument("--cases needs example, standard or exact: " + name);
}

std::string stream_setting(const io_case& c, const report_words& words)
{
    // A case that sets up both streams unusually is described by its standard output alone.
    if (c.stdout_to == stdout_kind::full_device) {
        return words.stdout_full;
    }
    if (c.in == stdin_kind::closed) {
        return words.stdin_closed;
    }
    return {};
}

std::string message(std::string_view utf8)
{
    return gbk(utf8) + "\n";
}

std::string need_integer()
{
    return message("输入错误：需要一个整数");
}

std::string need_hex()
{
    return message("输入错误：需要一个十六进制数");
}

std::string need_real()
{
    return message("输入错误：需要一个实数");
}

} // namespace testing_support
