// A hint to the processor to fetch the memory at an address into its cache, so that reads made a
// little later wait for memory side by side instead of one after another. It changes nothing.
#pragma once

inline void PrefetchForReading(const void* address) {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
  // The instruction itself rather than the compiler's built-in: the optimiser deletes the
  // built-in as dead code in some loops (those that fetch ahead while filing endpoints among
  // them), and the hint is silently lost.
  __asm__ volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#elif defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}
