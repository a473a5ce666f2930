/*
 * Decides whether an address is acceptable by running checks in order and stopping at the first
 * that fails, whose reason Refuse stores. Web addresses go through text, scheme and host; store
 * links through text and a shorter test of what follows the scheme. CheckHost relies on UrlScheme
 * having found a colon first. Nothing is decoded or rewritten.
 */
#include "platform/services/UrlRules.h"

#include <fmt/format.h>

#include <cctype>
#include <cstring>

namespace platform {

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Unreserved, reserved and '%': everything an address may contain without escaping.
bool IsAddressChar(char c) {
  // strchr also matches the string's closing zero, so without the test before it a NUL byte would
  // count as allowed.
  return IsAlpha(c) || IsDigit(c) || (c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c));
}

bool Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

// Length, characters and escapes: what every address must pass, whatever its scheme.
bool CheckText(std::string_view url, std::string* why) {
  if (url.empty()) return Refuse(why, "empty address");
  if (url.size() > kMaxUrlLength)
    return Refuse(why, fmt::format("longer than {} characters", kMaxUrlLength));
  for (size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    if (!IsAddressChar(c)) {
      return Refuse(why, fmt::format("character 0x{:02x} at {} is not allowed in an address",
                                     static_cast<unsigned char>(c), i));
    }
    // The bound is tested before the two digits are read: a text ending in "%4" is refused, one
    // ending in "%41" passes.
    if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) {
      return Refuse(why, fmt::format("'%' at {} does not start an escape", i));
    }
  }
  return true;
}

// What follows "scheme:"; an address we use always goes on with "//" and something after it.
std::string_view AfterScheme(std::string_view url) { return url.substr(url.find(':') + 1); }

bool CheckHost(std::string_view url, std::string* why) {
  std::string_view rest = AfterScheme(url);
  if (rest.substr(0, 2) != "//") return Refuse(why, "no host");
  rest.remove_prefix(2);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // In "a@b" the host is b, however much a looks like one. An '@' after the first '/', '?' or '#'
  // is outside the authority and passes.
  if (authority.find('@') != std::string_view::npos)
    return Refuse(why, "a user name before the host");
  std::string_view host = authority;
  std::string_view port;
  // The literal has colons of its own, so the split is at ']': "[::1]:80" gives host "[::1]" and
  // port ":80".
  if (!authority.empty() && authority.front() == '[') {  // an IPv6 literal
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return Refuse(why, "unclosed '[' in the host");
    host = authority.substr(0, close + 1);
    port = authority.substr(close + 1);
  } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    // The colon stays in `port`, which tells "host:" (a bad port) from "host" with no port at all.
    port = authority.substr(colon);
  }
  if (host.empty() || host == "[]") return Refuse(why, "no host");
  if (!port.empty()) {
    if (port.front() != ':') return Refuse(why, "text after the host's closing ']'");
    port.remove_prefix(1);
    if (port.empty() || port.size() > 5) return Refuse(why, "bad port");
    for (char c : port) {
      if (!IsDigit(c)) return Refuse(why, "bad port");
    }
  }
  return true;
}

}  // namespace

std::string UrlScheme(std::string_view url) {
  // The first colon ends the scheme, so "localhost:8080" has the scheme "localhost" and IsWebUrl
  // refuses it; "a/b:c" has none, since '/' cannot be in a scheme.
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

bool IsWebUrl(std::string_view url, std::string* why) {
  if (!CheckText(url, why)) return false;
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https") {
    return Refuse(why,
                  scheme.empty() ? "no scheme" : "scheme '" + scheme + "' is not http or https");
  }
  return CheckHost(url, why);
}

bool IsOpenableUrl(std::string_view url, std::string* why) {
  // UrlScheme copes with unchecked text, so it can choose the branch first; text with no scheme
  // gets its reason from IsWebUrl.
  if (UrlScheme(url) != "market") return IsWebUrl(url, why);
  if (!CheckText(url, why)) return false;
  const std::string_view rest = AfterScheme(url);
  if (rest.substr(0, 2) != "//" || rest.size() == 2)
    return Refuse(why, "store link without a target");
  return true;
}

}  // namespace platform
