// Counts every heap allocation a process makes: malloc, calloc, realloc and the aligned forms, which
// operator new and the C libraries (Cairo, Pango, SQLite) all end in. Linked into each benchmark program,
// whose AllocationCount.h reads the count; preloaded into a whole game process by scripts/bench, where
// at exit it appends "allocations <n> peak_rss_kb <k>" to the file named by TOVINKA_ALLOC_REPORT.
#define _GNU_SOURCE
#include <stdatomic.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static atomic_ullong allocations;

static void count(void) {
    atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
}

unsigned long long tovinka_allocation_count(void) {
    return atomic_load_explicit(&allocations, memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns the heap: its allocator reports each allocation to a hook instead.
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));

static void countAllocated(const volatile void* p, size_t size) {
    (void)p;
    (void)size;
    count();
}

// The sanitizer takes the pair of hooks or neither.
static void ignoreFreed(const volatile void* p) {
    (void)p;
}

__attribute__((constructor)) static void installHook(void) {
    if (!__sanitizer_install_malloc_and_free_hooks(countAllocated, ignoreFreed)) {
        fputs("AllocationCounter: the sanitizer took no allocation hook; counts stay 0\n", stderr);
    }
}
#else
extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* p, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
    count();
    return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
    count();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) {
    count();
    return __libc_realloc(p, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;
    *out = p;
    return 0;
}

void* aligned_alloc(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
#endif

// The kernel's high-water mark of the resident set, in kB; -1 when unreadable.
static long peakResidentKb(void) {
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, status)) {
        if (strncmp(line, "VmHWM:", 6) == 0) {
            kb = strtol(line + 6, NULL, 10);
            break;
        }
    }
    fclose(status);
    return kb;
}

__attribute__((destructor)) static void report(void) {
    const char* path = getenv("TOVINKA_ALLOC_REPORT");
    if (!path) return;
    const unsigned long long n = tovinka_allocation_count();
    FILE* out = fopen(path, "a");
    if (!out) return;
    fprintf(out, "allocations %llu peak_rss_kb %ld\n", n, peakResidentKb());
    fclose(out);
}
