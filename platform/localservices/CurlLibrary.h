#pragma once
// libcurl, opened the first time a connectivity check needs it rather than when the game starts:
// the library brings two dozen more (TLS, Kerberos, LDAP, SSH...) that every start would map and
// link, and whose symbols every later library load (the GL driver's among them) would have to be
// searched past, though most runs never make a check.
#include <curl/curl.h>

namespace platform {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_cleanup) multi_cleanup;

  // The library, opened and looked up on the first call (thread-safe); null, with one error
  // logged, when it or one of these functions cannot be found. Never closed: workers may still
  // be finishing while the process exits.
  static const CurlLibrary* Get();
};

}  // namespace platform
