/*
 * Tests SDataFile, which loads a whole file into a growable byte buffer, reads and writes typed
 * values at a cursor within it, and writes the buffer back on flush. Without append, open fills
 * the buffer from the file and creates a missing file. With append, open starts a fresh 64-byte
 * buffer, and flush adds the pushed bytes after the file's end. Values are stored little-endian
 * with no framing, so a reader must know the layout. The POSIX-only tests switch to an
 * unprivileged user, so that permission bits decide which opens succeed and what a flush may
 * touch.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "services/SDataFile.h"
#include "support/TestFiles.h"

namespace {

TEST(SDataFileTest, ReadsAWholeFileAndWritesTheSameBytesBack) {
    TempDir dir;
    const std::string path = dir.file("Vert.shader");
    const std::string text = "void main() {}\r\n\0binary\xff tail";
    writeFile(path, text);

    SDataFile file;
    ASSERT_TRUE(file.open(path, false));
    ASSERT_EQ(file.length(), text.size());
    EXPECT_EQ(file.asString(), text);
    std::string copy(file.length(), '\0');
    file.readBytes(copy.data(), file.length());
    EXPECT_EQ(copy, text);
    // readBytes advances the cursor by what it copied, here to the end of the file.
    EXPECT_EQ(file.cursor, text.size());
    file.flush();
    EXPECT_EQ(readFile(path), text);
    // The buffer stays readable after the flush.
    EXPECT_EQ(file.asString(), text);
}

TEST(SDataFileTest, AsStringAndAFlushAfterItLeaveTheFileAlone) {
    TempDir dir;
    const std::string path = dir.file("Icons.sprt");
    writeFile(path, "0\n0\nIcons.png\n");
    SDataFile file;
    ASSERT_TRUE(file.open(path, false));
    EXPECT_EQ(file.asString(), "0\n0\nIcons.png\n");
    EXPECT_EQ(file.cursor, 0u);
    file.flush();
    EXPECT_EQ(readFile(path), "0\n0\nIcons.png\n");
}

TEST(SDataFileTest, AMissingFileIsCreatedEmptyAndAnEmptyOneStaysEmpty) {
    TempDir dir;
    // Runs once for a path that does not exist and once for a file of zero bytes; both open as
    // empty, and the file exists and is empty after the flush.
    for (const bool existed : {false, true}) {
        const std::string path = dir.file(existed ? "empty.txt" : "missing.txt");
        if (existed)
            writeFile(path, "");
        SDataFile file;
        ASSERT_TRUE(file.open(path, false));
        EXPECT_EQ(file.length(), 0u);
        EXPECT_EQ(file.asString(), "");
        file.flush();
        ASSERT_TRUE(fileExists(path));
        EXPECT_EQ(readFile(path), "");
    }
}

TEST(SDataFileTest, TypedValuesRoundTripInLittleEndianOrder) {
    TempDir dir;
    const std::string path = dir.file("values.bin");
    writeFile(path, "");
    {
        SDataFile out;
        ASSERT_TRUE(out.open(path, true));
        out.pushByte(0xAB);
        out.pushInt(1);
        out.pushInt(-2);
        out.pushFloat(1.5f);
        out.pushVec3(glm::vec3(1.0f, -2.0f, 0.25f));
        out.pushString("hi");
        out.flush();
    }
    const std::string bytes = readFile(path);
    // A byte, two ints, a float and the three floats of the vec3, then the string's two characters
    // with no length or terminator.
    ASSERT_EQ(bytes.size(), 1u + 4 + 4 + 4 + 12 + 2);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\xAB\x01\x00\x00\x00", 5));
    // -2 as a 32-bit two's-complement value is 0xFFFFFFFE, stored lowest byte first.
    EXPECT_EQ(bytes.substr(5, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    // 1.5f has the IEEE bits 0x3FC00000, so its two low bytes are zero.
    EXPECT_EQ(bytes.substr(9, 4), std::string("\x00\x00\xC0\x3F", 4));
    EXPECT_EQ(bytes.substr(25), "hi");

    SDataFile in;
    ASSERT_TRUE(in.open(path, false));
    EXPECT_EQ(in.readByte(), 0xAB);
    EXPECT_EQ(in.readInt(), 1);
    EXPECT_EQ(in.readInt(), -2);
    EXPECT_EQ(in.readFloat(), 1.5f);
    EXPECT_EQ(in.readVec3(), glm::vec3(1.0f, -2.0f, 0.25f));
    char text[2];
    in.readBytes(text, 2);
    EXPECT_EQ(std::string(text, 2), "hi");
}

TEST(SDataFileTest, AppendModeAddsPushedBytesAtTheEnd) {
    TempDir dir;
    const std::string path = dir.file("log.bin");
    writeFile(path, "head");
    SDataFile file;
    ASSERT_TRUE(file.open(path, true));
    // A fresh append buffer has 64 bytes of capacity before anything is pushed.
    EXPECT_EQ(file.length(), 64u);
    EXPECT_EQ(file.capacity, 64u);
    file.pushInt(1);
    file.flush();
    EXPECT_EQ(readFile(path), std::string("head\x01\x00\x00\x00", 8));
}

TEST(SDataFileTest, GrowingDoublesTheCapacityAndZeroesTheTail) {
    TempDir dir;
    SDataFile file;
    ASSERT_TRUE(file.open(dir.file("grow.bin"), true));
    for (int i = 0; i < 100; ++i)
        file.pushByte(0x5A);
    // Pushing the 65th byte doubles 64 to 128, which is enough for all 100 bytes.
    EXPECT_EQ(file.capacity, 128u);
    EXPECT_EQ(file.cursor, 100u);
    for (unsigned i = 0; i < 100; ++i)
        ASSERT_EQ(file.data[i], 0x5A);
    for (unsigned i = 100; i < 128; ++i)
        ASSERT_EQ(file.data[i], 0) << i;
    // A write larger than twice the capacity grows to exactly what it needs.
    file.pushString(std::string(400, 'x'));
    // At cursor 100 the string needs 500 bytes, more than double 128 (256), so the capacity jumps
    // to exactly 500.
    EXPECT_EQ(file.capacity, 500u);
    EXPECT_EQ(file.length(), 500u);
}

// Blocks of one size, filled with a pattern and freed, kept apart by small ones that stay
// allocated meanwhile, so that the next allocation of that size takes a used block: a block
// fresh from the system is zero anyway and would hide a buffer left uncleared.
class DirtyFreedBlocks {
public:
    explicit DirtyFreedBlocks(std::size_t size) {
        std::vector<void*> blocks;
        blocks.reserve(count);
        fences.reserve(count);
        for (int i = 0; i < count; ++i) {
            void* block = std::malloc(size);
            // A failed malloc leaves a null entry, which is still pushed and later passed to free,
            // where it does nothing.
            if (block)
                std::memset(block, 0xa5, size);
            blocks.push_back(block);
            fences.push_back(std::malloc(16));
        }
        for (void* block : blocks)
            std::free(block);
    }
    ~DirtyFreedBlocks() {
        for (void* fence : fences)
            std::free(fence);
    }
    // Copying would free the same fences twice, so copies are refused.
    DirtyFreedBlocks(const DirtyFreedBlocks&) = delete;
    DirtyFreedBlocks& operator=(const DirtyFreedBlocks&) = delete;

private:
    static constexpr int count = 16;
    std::vector<void*> fences;
};

// A kernel file reports a size of a page but yields only a few bytes: the rest of the buffer
// is zero, as beyond any read, even in a block that held something before.
TEST(SDataFileTest, AFileThatReadsShortLeavesTheRestOfTheBufferZero) {
    const std::string path = "/sys/devices/system/cpu/online";
    struct stat info {};
    // stat reports the size the kernel claims, not the bytes a read returns; a missing file or a
    // zero size leaves nothing to test.
    if (stat(path.c_str(), &info) != 0 || info.st_size <= 0)
        GTEST_SKIP() << "no " << path << " on this machine";
    SDataFile file;
    const DirtyFreedBlocks dirty(static_cast<std::size_t>(info.st_size));
    ASSERT_TRUE(file.open(path, false));
    ASSERT_GT(file.length(), 0u);
    // The check needs a short read, where the bytes read fill less than the buffer sized from
    // stat.
    ASSERT_LT(file.length(), file.capacity) << "the file did not read short";
    EXPECT_EQ(file.asString(), readFile(path));
    for (std::uint32_t i = file.length(); i < file.capacity; ++i)
        ASSERT_EQ(file.data[i], 0) << i;
    file.flush();
}

TEST(SDataFileTest, WritingWithoutAppendOverwritesOnlyTheStart) {
    TempDir dir;
    const std::string path = dir.file("patch.bin");
    writeFile(path, "abcdefgh");
    SDataFile file;
    ASSERT_TRUE(file.open(path, false));
    file.pushString("XY");
    file.flush();
    EXPECT_EQ(readFile(path), "XYcdefgh");
}

TEST(SDataFileTest, ReadsPastTheEndGiveZerosAndStopTheCursor) {
    TempDir dir;
    const std::string path = dir.file("short.bin");
    writeFile(path, std::string("\x07\x00", 2));
    SDataFile file;
    ASSERT_TRUE(file.open(path, false));
    // Only two bytes exist, so the missing high bytes read as zero, giving 7, and the cursor stops
    // at the end instead of moving on by four.
    EXPECT_EQ(file.readInt(), 7);
    EXPECT_EQ(file.cursor, 2u);
    EXPECT_EQ(file.readFloat(), 0.0f);
    EXPECT_EQ(file.readVec3(), glm::vec3(0.0f));
    EXPECT_EQ(file.cursor, 2u);
    // The flush writes back only bytes that were really read.
    file.flush();
    EXPECT_EQ(readFile(path), std::string("\x07\x00", 2));
}

TEST(SDataFileTest, ReopeningDropsTheOldBufferWithoutWriting) {
    TempDir dir;
    writeFile(dir.file("a.txt"), "first");
    writeFile(dir.file("b.txt"), "second");
    SDataFile file;
    ASSERT_TRUE(file.open(dir.file("a.txt"), false));
    file.pushString("XXXXX");
    ASSERT_TRUE(file.open(dir.file("b.txt"), false));
    EXPECT_EQ(file.asString(), "second");
    EXPECT_EQ(readFile(dir.file("a.txt")), "first");
}

#ifndef _WIN32 // file permissions and users as POSIX has them

// Runs fn with the effective user of nobody, so that file permissions bind even when the
// tests run as root.
template <typename Fn> void asUnprivileged(Fn fn) {
    const uid_t before = geteuid();
    if (before == 0) {
        // An ASSERT here returns from the helper before fn runs; a failing ASSERT inside fn only
        // leaves fn, so the user is still switched back afterwards.
        ASSERT_EQ(seteuid(65534), 0);
    }
    fn();
    if (before == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
}

TEST(SDataFileTest, AReadOnlyFileIsReadAndNeverWritten) {
    TempDir dir;
    // 0755 lets the unprivileged user pass through the directory to read the file but not create
    // files in it.
    ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
    const std::string path = dir.file("Frag.shader");
    writeFile(path, "shader text");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    asUnprivileged([&] {
        SDataFile file;
        ASSERT_TRUE(file.open(path, false));
        EXPECT_FALSE(file.writable);
        EXPECT_EQ(file.asString(), "shader text");
        std::string copy(file.length(), '\0');
        file.readBytes(copy.data(), file.length());
        file.flush();
    });
    EXPECT_EQ(readFile(path), "shader text");
}

TEST(SDataFileTest, AFileThatCannotBeReadNorCreatedFailsToOpen) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
    asUnprivileged([&] {
        SDataFile file;
        EXPECT_FALSE(file.open(dir.file("nowhere.txt"), false));
        EXPECT_EQ(file.length(), 0u);
        EXPECT_EQ(file.asString(), "");
    });
    EXPECT_FALSE(fileExists(dir.file("nowhere.txt")));
}

TEST(SDataFileTest, AWriteOnlyFileIsNeverTruncated) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
    const std::string path = dir.file("secret.txt");
    writeFile(path, "keep me");
    // 0222 lets the file be written but not read, so an open that must read first has to fail
    // rather than cut the file short.
    ASSERT_EQ(chmod(path.c_str(), 0222), 0);
    asUnprivileged([&] {
        SDataFile file;
        EXPECT_FALSE(file.open(path, false));
    });
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(readFile(path), "keep me");
}

#endif

} // namespace
