#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qt/platform/freed_memory.h"

namespace tessalin::qt {
namespace {

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

TEST(FreedMemory, PagesFreedBelowMemoryStillInUseGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory to itself";
#endif
    // Small blocks come from the heap, not from mappings of their own; the last one stays in use above the
    // others, so the heap cannot simply shrink from the top.
    std::vector<std::unique_ptr<char[]>> blocks;
    constexpr int count = 32 * 1024;
    constexpr int size = 1000;
    for (int i = 0; i < count; ++i) {
        blocks.push_back(std::make_unique<char[]>(size));
        blocks.back()[0] = 1;
    }
    for (int i = 0; i + 1 < count; ++i) {
        blocks[static_cast<std::size_t>(i)].reset();
    }
    const long before = residentKiB();
    returnFreedMemory();
    const long after = residentKiB();
    ASSERT_GT(before, 0);
    EXPECT_LT(after, before - 16 * 1024) << "of about 31 MiB freed, less than 16 MiB went back";
}

}  // namespace
}  // namespace tessalin::qt
