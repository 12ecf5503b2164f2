// Picture addresses of a page, resolved the way a browser resolves them. The view's page has
// no address of its own, so only the page's <base href> gives a relative address a meaning.
#pragma once

#include <string>

namespace afxhtml {

// The absolute address a picture's src names (UTF-8, as the page has it): an http, https or
// data: address as it stands, or a relative one resolved against `base` (an absolute http or
// https address, or empty when the page has none). Empty when the src names nothing that can
// be loaded: a relative address without a base, or another kind of address (file:, app:, ...:
// a page from the network must not make the program open a file or a share).
std::string ResolvePictureAddress(const std::string& src, const std::string& base);

// True for an absolute http or https address (compared without regard to case).
bool IsHttpAddress(const std::string& address);
bool IsDataAddress(const std::string& address);

// The address as a request carries it: the fragment cut off, and bytes that may not stand in
// an address (spaces, controls, non-ASCII) percent-encoded.
std::string RequestAddress(const std::string& address);

// The bytes a data: address holds (base64 or percent-encoded); false when it is malformed or
// holds more than `maxBytes`.
bool DecodeDataAddress(const std::string& address, size_t maxBytes, std::string& bytes);

}  // namespace afxhtml
