/*
 * Loads the curl functions at run time and hands them out as one table of pointers. Get runs Open
 * on its first call and keeps the result, a failure included, so a missing library is not searched
 * for again in the same run. Callers get the complete table or null.
 */
#include "platform/localservices/CurlLibrary.h"

#include "engine/core/RuntimeLibrary.h"

namespace platform {

namespace {

const CurlLibrary* Open() {
  // The name the runtime package installs (the unversioned one comes only with the headers).
  const engine::RuntimeLibrary library("libcurl.so.4", engine::Log::Level::Error, "connectivity",
                                       "every check fails");
  static CurlLibrary curl;
  // The && chain stops at the first name that is not found, leaving the later pointers null
  // because the static table starts zeroed. Such a partly filled table never leaves Open: one
  // missing function turns the whole result into null.
  const bool found = library.Find("curl_global_init", curl.global_init) &&
                     library.Find("curl_easy_strerror", curl.easy_strerror) &&
                     library.Find("curl_easy_init", curl.easy_init) &&
                     library.Find("curl_easy_setopt", curl.easy_setopt) &&
                     library.Find("curl_easy_getinfo", curl.easy_getinfo) &&
                     library.Find("curl_easy_cleanup", curl.easy_cleanup) &&
                     library.Find("curl_multi_init", curl.multi_init) &&
                     library.Find("curl_multi_add_handle", curl.multi_add_handle) &&
                     library.Find("curl_multi_remove_handle", curl.multi_remove_handle) &&
                     library.Find("curl_multi_perform", curl.multi_perform) &&
                     library.Find("curl_multi_info_read", curl.multi_info_read) &&
                     library.Find("curl_multi_poll", curl.multi_poll) &&
                     library.Find("curl_multi_wakeup", curl.multi_wakeup) &&
                     library.Find("curl_multi_cleanup", curl.multi_cleanup);
  return found ? &curl : nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static const CurlLibrary* const curl = Open();
  return curl;
}

}  // namespace platform
