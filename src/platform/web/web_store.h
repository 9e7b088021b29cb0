// The save folder's lasting copy: web_pre.js loads the folder from IndexedDB before main()
// (once this tab owns the save); from then on every change of a file in it is stored at once,
// unless the store could not be read, in which case nothing is stored over it.
#pragma once
#include <string>

namespace web_store {

// The folder as web_pre.js fills it.
const char* const DIR = "/data/";

// Stores the folder after every change of a file in it (files::write_atomic, remove...).
void watch();
// Stores it now (the page is being hidden).
void flush();

}  // namespace web_store
