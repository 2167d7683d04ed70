#include "results.hpp"

#include <algorithm>

namespace grader {

namespace {

// The value of attribute name in the tag text, XML escapes undone.
std::string attribute(const std::string& tag, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + key.size();
    const std::string raw = tag.substr(from, tag.find('"', from) - from);
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            text += raw[i];
            continue;
        }
        const std::size_t end = raw.find(';', i);
        const std::string entity = raw.substr(i + 1, end - i - 1);
        if (entity == "amp") {
            text += '&';
        } else if (entity == "lt") {
            text += '<';
        } else if (entity == "gt") {
            text += '>';
        } else if (entity == "quot") {
            text += '"';
        } else if (entity == "apos") {
            text += '\'';
        } else if (entity.starts_with("#x")) {
            text += static_cast<char>(std::stoi(entity.substr(2), nullptr, 16));
        } else if (entity.starts_with("#")) {
            text += static_cast<char>(std::stoi(entity.substr(1)));
        }
        i = end;
    }
    return text;
}

// The text of the failure elements of one test case: their CDATA, which
// GoogleTest splits where the text holds "]]>".
std::string failure_text(const std::string& body)
{
    std::string text;
    const std::string open = "<![CDATA[";
    for (std::size_t at = body.find("<failure"); at != std::string::npos;
         at = body.find("<failure", at + 1)) {
        const std::size_t end = body.find("</failure>", at);
        std::size_t cdata = body.find(open, at);
        std::string one;
        while (cdata != std::string::npos && cdata < end) {
            const std::size_t close = body.find("]]>", cdata);
            one += body.substr(cdata + open.size(), close - cdata - open.size());
            cdata = body.find(open, close);
            if (cdata != std::string::npos && cdata < end) {
                one += "]]>"; // the split: "]]>]]&gt;<![CDATA["
            }
        }
        // The first line names the executable.
        const std::size_t line = one.find('\n');
        text += line == std::string::npos ? one : one.substr(line + 1);
    }
    return text;
}

// The text without its CDATA sections.
std::string without_cdata(const std::string& text)
{
    std::string rest;
    std::size_t at = 0;
    for (std::size_t open = text.find("<![CDATA["); open != std::string::npos;
         open = text.find("<![CDATA[", at)) {
        rest.append(text, at, open - at);
        const std::size_t close = text.find("]]>", open);
        at = close == std::string::npos ? text.size() : close + 3;
    }
    return rest.append(text, std::min(at, text.size()));
}

} // namespace

bool read_junit(const std::string& xml, std::vector<std::string>& cases,
                std::vector<failed_case>& failures)
{
    if (xml.find("<testsuites") == std::string::npos) {
        return false;
    }
    cases.clear();
    failures.clear();
    for (std::size_t at = xml.find("<testcase "); at != std::string::npos;
         at = xml.find("<testcase ", at + 1)) {
        const std::size_t tag_end = xml.find('>', at);
        const std::string tag = xml.substr(at, tag_end - at);
        if (attribute(tag, "status") != "run") {
            continue;
        }
        std::string body;
        if (tag.back() != '/') {
            const std::size_t end = xml.find("</testcase>", tag_end);
            body = xml.substr(tag_end, end - tag_end);
        }
        // The elements, not the text a program wrote, which may hold "<skipped".
        const std::string elements = without_cdata(body);
        if (elements.find("<skipped") != std::string::npos) {
            continue;
        }
        cases.push_back(attribute(tag, "name"));
        if (elements.find("<failure") != std::string::npos) {
            failures.push_back({attribute(tag, "name"), failure_text(body)});
        }
    }
    return true;
}

std::string cell(const program_result& r)
{
    switch (r.state) {
    case verdict::not_handed_in:
        return "not handed in";
    case verdict::not_executable:
        return "not executable";
    case verdict::compile_error:
        return "compile error";
    case verdict::not_graded:
        return "not graded";
    case verdict::graded:
        break;
    }
    return std::to_string(r.passed) + "/" + std::to_string(r.total);
}

} // namespace grader
