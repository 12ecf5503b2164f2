#include "testsupport/InputLog.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

namespace tolvan::test {

namespace {

std::string g_path;

std::string ReadFrom(size_t offset)
{
    HANDLE file = ::CreateFileA(g_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    LARGE_INTEGER size = {};
    ::GetFileSizeEx(file, &size);
    std::string text;
    if (static_cast<unsigned long long>(size.QuadPart) > offset) {
        text.resize(static_cast<size_t>(size.QuadPart) - offset);
        LARGE_INTEGER at = {};
        at.QuadPart = static_cast<LONGLONG>(offset);
        DWORD read = 0;
        ::SetFilePointerEx(file, at, NULL, FILE_BEGIN);
        ::ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, NULL);
        text.resize(read);
    }
    ::CloseHandle(file);
    return text;
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

// The last `maxLines` of the lines, after "..." when earlier ones are left out.
std::string LastOf(const std::vector<std::string>& lines, size_t maxLines)
{
    const size_t first = lines.size() > maxLines ? lines.size() - maxLines : 0;
    std::string said = first > 0 ? "...\n" : "";
    for (size_t i = first; i < lines.size(); ++i)
        said += lines[i];
    return said;
}

// The window a line names ("hwnd <hex>"), or NULL.
HWND WindowOfLine(const std::string& line)
{
    const size_t at = line.find(" hwnd ");
    if (at == std::string::npos)
        return NULL;
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(strtoull(line.c_str() + at + 6, NULL, 16)));
}

// Whether a line moved a top-level window in the stacking or changed which was active. A
// WM_CANCELMODE counts only for a top-level window, which gets one when it is disabled or
// loses the X input focus; a control gets one each time it is disabled, however often.
bool TellsStacking(const std::string& line)
{
    static const char* const kActivation[] = {" WM_WINDOWPOSCHANGED ", " WM_ACTIVATE ", " WM_ACTIVATEAPP ",
                                              " WM_NCACTIVATE "};
    for (const char* name : kActivation) {
        if (line.find(name) != std::string::npos)
            return true;
    }
    if (line.find(" WM_CANCELMODE ") == std::string::npos)
        return false;
    const HWND window = WindowOfLine(line);
    return window != NULL && ::GetAncestor(window, GA_ROOT) == window;
}

}  // namespace

void StartInputLog(const std::string& path)
{
    g_path = path;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    ::SetEnvironmentVariableA("TOLVAN_INPUT_LOG", path.c_str());
}

size_t InputLogMark()
{
    if (g_path.empty())
        return 0;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExA(g_path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return static_cast<size_t>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

std::string InputLogLines(size_t mark)
{
    return g_path.empty() ? std::string() : ReadFrom(mark);
}

bool InputLogKept()
{
    return !g_path.empty();
}

std::string InputLogSince(size_t mark, size_t maxLines)
{
    if (g_path.empty())
        return "(the program keeps no input log)";
    const std::string text = ReadFrom(mark);
    if (text.empty())
        return "the program received nothing (" + g_path + ")";
    return "the program received (" + g_path + "):\n" + LastOf(LinesOf(text), maxLines);
}

std::string InputLogStackingSince(size_t mark, size_t maxLines)
{
    if (g_path.empty())
        return "(the program keeps no input log)";
    std::vector<std::string> told;
    for (const std::string& line : LinesOf(ReadFrom(mark))) {
        if (TellsStacking(line))
            told.push_back(line);
    }
    if (told.empty())
        return "no window of the program moved in the stacking or changed activation\n";
    return "how the program's windows moved in the stacking and were activated:\n" + LastOf(told, maxLines);
}

}  // namespace tolvan::test
