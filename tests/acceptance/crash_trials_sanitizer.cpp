// The sanitizers' settings for the kill tests, which fork a child for every trial: the pages
// of freed memory held in quarantine would be copied into each child and make the forks cost
// more than the trials. A few megabytes still catch a use of memory freed moments before.
// Settings given in ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
