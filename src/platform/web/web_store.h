// The save folder's lasting copy: web_pre.js mounts the folder on IndexedDB and loads it
// before main(); from then on every change of a file in it is stored at once.
#pragma once
#include <string>

namespace web_store {

// The folder as mounted by web_pre.js.
const char* const DIR = "/data/";

// Stores the folder after every change of a file in it (files::write_atomic, remove...).
void watch();
// Stores it now (the page is being hidden).
void flush();

}  // namespace web_store
