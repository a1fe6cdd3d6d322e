// What the web engine needs in order to run under AddressSanitizer.

/// The engine deletes objects with another size than it allocated them with.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

/// The engine and the system libraries below it keep their state at exit. Other leaks are reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\n"
         "leak:libdbus-1\n"
         "leak:libfontconfig\n";
}

/// Or every program would end with a table of those.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
