// Picture addresses of a page: resolution against the page's base, the form a request
// carries, and the bytes of data: addresses.
#include "htmladdress.h"

#include <cstring>
#include <vector>

namespace afxhtml {

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t length = strlen(prefix);
    return text.size() >= length && _strnicmp(text.c_str(), prefix, length) == 0;
}

bool IsSchemeChar(char c, bool first)
{
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first)
        return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// True when the address begins with a scheme and its ":".
bool HasScheme(const std::string& address)
{
    for (size_t i = 0; i < address.size(); ++i) {
        if (address[i] == ':')
            return i > 0;
        if (!IsSchemeChar(address[i], i == 0))
            return false;
    }
    return false;
}

// What a browser makes of an attribute's address first: no white space around it, and no
// tabs or line breaks inside it.
std::string Cleaned(const std::string& src)
{
    std::string text;
    for (char c : src) {
        if (c != '\t' && c != '\n' && c != '\r')
            text.push_back(c);
    }
    size_t first = text.find_first_not_of(" \f");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \f");
    return text.substr(first, last - first + 1);
}

// The path with "." and ".." segments taken out.
std::string WithoutDotSegments(const std::string& path)
{
    std::vector<std::string> segments;
    size_t start = 1;   // paths here always begin with "/"
    bool endsInDirectory = false;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string segment = path.substr(start, end - start);
        endsInDirectory = segment == "." || segment == "..";
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& segment : segments)
        result += "/" + segment;
    if (endsInDirectory || result.empty())
        result += "/";
    return result;
}

// The reference's path resolved and the rest (query) appended.
std::string JoinPath(const std::string& origin, const std::string& path)
{
    size_t rest = path.find('?');
    std::string pathPart = rest == std::string::npos ? path : path.substr(0, rest);
    std::string query = rest == std::string::npos ? std::string() : path.substr(rest);
    return origin + WithoutDotSegments(pathPart) + query;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            bytes.push_back((char)(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

bool Base64Decoded(const std::string& text, size_t maxBytes, std::string& bytes)
{
    unsigned bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f')
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int value = Base64Value(c);
        if (value < 0 || padding)
            return false;
        bits = (bits << 6) | (unsigned)value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back((char)((bits >> bitCount) & 0xFF));
            if (bytes.size() > maxBytes)
                return false;
        }
    }
    return true;
}

}  // namespace

bool IsHttpAddress(const std::string& address)
{
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

bool IsDataAddress(const std::string& address)
{
    return StartsWithNoCase(address, "data:");
}

std::string ResolvePictureAddress(const std::string& src, const std::string& base)
{
    std::string address = Cleaned(src);
    if (address.empty())
        return std::string();
    if (HasScheme(address))
        return IsHttpAddress(address) || IsDataAddress(address) ? address : std::string();
    if (!IsHttpAddress(base))
        return std::string();
    size_t schemeEnd = base.find("://");
    size_t authorityEnd = base.find_first_of("/?#", schemeEnd + 3);
    std::string origin = base.substr(0, authorityEnd);
    if (address.compare(0, 2, "//") == 0)
        return base.substr(0, schemeEnd + 1) + address;
    if (address[0] == '/')
        return JoinPath(origin, address);
    std::string basePath = authorityEnd == std::string::npos
                               ? std::string("/")
                               : base.substr(authorityEnd, base.find_first_of("?#", authorityEnd) -
                                                               authorityEnd);
    if (basePath.empty() || basePath[0] != '/')
        basePath = "/" + basePath;
    if (address[0] == '?')
        return origin + basePath + address;
    if (address[0] == '#')
        return base.substr(0, base.find('#')) + address;
    return JoinPath(origin, basePath.substr(0, basePath.rfind('/') + 1) + address);
}

std::string RequestAddress(const std::string& address)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string request;
    for (char c : address.substr(0, address.find('#'))) {
        unsigned char byte = (unsigned char)c;
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>') {
            request.push_back('%');
            request.push_back(kHex[byte >> 4]);
            request.push_back(kHex[byte & 0x0F]);
        } else {
            request.push_back(c);
        }
    }
    return request;
}

bool DecodeDataAddress(const std::string& address, size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    if (!IsDataAddress(address))
        return false;
    size_t comma = address.find(',');
    if (comma == std::string::npos)
        return false;
    std::string header = address.substr(5, comma - 5);
    std::string payload = PercentDecoded(address.substr(comma + 1));
    bool base64 = header.size() >= 7 && _stricmp(header.c_str() + header.size() - 7, ";base64") == 0;
    if (!base64) {
        bytes.swap(payload);
        return bytes.size() <= maxBytes;
    }
    return Base64Decoded(payload, maxBytes, bytes);
}

}  // namespace afxhtml
