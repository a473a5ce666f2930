#pragma once
// Which addresses the game may fetch or hand to the desktop. Addresses reach us from settings and
// from house-advert data delivered from outside, so they are checked strictly: a scheme we know,
// a host, and nothing but the characters an address may hold (no spaces, quotes, control or
// non-ASCII characters, and every '%' followed by two hex digits).
#include <string>
#include <string_view>

namespace platform {

// Longest address accepted; store and web links are far shorter.
inline constexpr size_t kMaxUrlLength = 2048;

// The scheme in lower case ("https" for "HTTPS://x"), or empty when the address has none.
std::string UrlScheme(std::string_view url);

// http or https with a host (and no user name in front of it). On refusal `why`, when given,
// says what is wrong in a few words.
bool IsWebUrl(std::string_view url, std::string* why = nullptr);

// A web address, or a link into the store app ("market://details?id=...").
bool IsOpenableUrl(std::string_view url, std::string* why = nullptr);

}  // namespace platform
