#include "platform/localservices/CurlLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace platform {

namespace {

// The name the runtime package installs (the unversioned one comes only with the headers).
constexpr const char* kLibraryName = "libcurl.so.4";

template <class F>
bool Find(void* library, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(library, name));
  if (!into) engine::Log::Error("connectivity: {} has no {}", kLibraryName, name);
  return into != nullptr;
}

const CurlLibrary* Open() {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    engine::Log::Error("connectivity: the network library is missing ({}); every check fails",
                       why ? why : kLibraryName);
    return nullptr;
  }
  static CurlLibrary curl;
  const bool found = Find(library, "curl_global_init", curl.global_init) &&
                     Find(library, "curl_easy_strerror", curl.easy_strerror) &&
                     Find(library, "curl_easy_init", curl.easy_init) &&
                     Find(library, "curl_easy_setopt", curl.easy_setopt) &&
                     Find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                     Find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                     Find(library, "curl_multi_init", curl.multi_init) &&
                     Find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                     Find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                     Find(library, "curl_multi_perform", curl.multi_perform) &&
                     Find(library, "curl_multi_info_read", curl.multi_info_read) &&
                     Find(library, "curl_multi_poll", curl.multi_poll) &&
                     Find(library, "curl_multi_wakeup", curl.multi_wakeup) &&
                     Find(library, "curl_multi_cleanup", curl.multi_cleanup);
  return found ? &curl : nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static const CurlLibrary* const curl = Open();
  return curl;
}

}  // namespace platform
