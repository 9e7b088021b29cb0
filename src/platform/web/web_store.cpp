/*
 * Passes file changes on to the page's script, which stores the folder; a path not beginning with
 * DIR triggers nothing.
 */
#include "platform/web/web_store.h"
#include <cstring>
#include "platform/files.h"

extern "C" void tv_store_flush();  // web_library.js

namespace web_store {

namespace {

void on_change(const std::string& path) {
    if (path.compare(0, std::strlen(DIR), DIR) == 0) tv_store_flush();
}

}  // namespace

void watch() { files::set_change_hook(on_change); }

void flush() { tv_store_flush(); }

}  // namespace web_store
