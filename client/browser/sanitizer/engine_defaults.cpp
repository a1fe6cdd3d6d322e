// What the web engine needs in order to run under AddressSanitizer.

/// The engine deletes objects with another size than it allocated them with.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

/// The engine does not free its own state at exit. Leaks of any other code are still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\n"
         "leak:libfontconfig\n";
}
