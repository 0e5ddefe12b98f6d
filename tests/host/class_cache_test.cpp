// How long what a world reads lasts: class files are read once per world (or
// once per shared cache), templates from oapiLoadMesh end with their world.
// Which file a class or module name finds, and class files that are there but
// cannot be read.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/world/mesh_store.h"
#include "host/world/world.h"

namespace fs = std::filesystem;

namespace {

// A root of its own whose class files a test writes and rewrites.
class ScratchRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = (fs::temp_directory_path() / ("host-class-cache-" + std::string(info->name())))
                   .string();
        fs::remove_all(root);
        fs::create_directories(root + "/Config/Vessels");
    }
    void TearDown() override { fs::remove_all(root); }

    void writeClass(const std::string& name, const std::string& text) {
        std::ofstream(root + "/Config/Vessels/" + name + ".cfg") << text;
    }

    host::WorldOptions options() const {
        host::WorldOptions o;
        o.root = root;
        o.sound = false;
        o.messages = false;
        return o;
    }

    // The size a new vessel of the class gets in w, or -1 when it is not created.
    static double sizeOf(host::World& w, const std::string& name, const std::string& cls) {
        host::Vessel* v = w.createVessel(name, cls);
        return v ? v->size : -1;
    }

    std::string root;
};

} // namespace

TEST_F(ScratchRootTest, AWorldReadsEachClassFileOnce) {
    writeClass("Box", "Size = 2\n");
    host::World first(options());
    EXPECT_EQ(sizeOf(first, "A", "Box"), 2);
    writeClass("Box", "Size = 3\n");
    EXPECT_EQ(sizeOf(first, "B", "Box"), 2);
    // A class that was missing is looked for again.
    EXPECT_EQ(sizeOf(first, "C", "Late"), -1);
    writeClass("Late", "Size = 5\n");
    EXPECT_EQ(sizeOf(first, "C", "Late"), 5);
    host::World second(options());
    EXPECT_EQ(sizeOf(second, "A", "Box"), 3);
}

// Only a regular file is a class file: a folder that happens to carry the
// class file's name is an unknown class, not a class without keys.
TEST_F(ScratchRootTest, AFolderNamedLikeAClassFileIsAnUnknownClass) {
    fs::create_directories(root + "/Config/Vessels/Folder.cfg");
    host::World w(options());
    EXPECT_EQ(sizeOf(w, "F", "Folder"), -1);
    const auto failed = w.events().ofType("create_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("unknown class"), std::string::npos);
}

TEST_F(ScratchRootTest, WorldsSharingACacheReadEachClassFileOnce) {
    writeClass("Box", "Size = 2\n");
    host::WorldOptions shared = options();
    shared.classFiles = std::make_shared<host::ClassFileCache>();
    {
        host::World w(shared);
        EXPECT_EQ(sizeOf(w, "A", "Box"), 2);
    }
    writeClass("Box", "Size = 3\n");
    host::World same(shared);
    EXPECT_EQ(sizeOf(same, "A", "Box"), 2);
    host::World own(options());
    EXPECT_EQ(sizeOf(own, "B", "Box"), 3);
}

TEST_F(ScratchRootTest, ClassKeysKeepTheirLastValueAndLineAcrossCreations) {
    // The second Mass wins; its warning names line 4 each time it is applied.
    writeClass("Odd", "Size = 2 ; first\n\nMass = 5\nMASS = nan\nBEGIN_DOCKLIST\n"
                      "0 0 1  0 0 1  0 1 0 ; front\nEND_DOCKLIST\n");
    host::World w(options());
    for (const char* name : {"A", "B"}) {
        host::Vessel* v = w.createVessel(name, "Odd");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->size, 2);
        ASSERT_EQ(v->docks.size(), 1u);
        EXPECT_EQ(v->docks[0]->pos.z, 1);
    }
    ASSERT_EQ(w.warnings().size(), 2u);
    for (const std::string& warning : w.warnings())
        EXPECT_NE(warning.find("Odd.cfg:4: warning"), std::string::npos) << warning;
}

TEST_F(ScratchRootTest, LoadedMeshTemplatesEndWithTheirWorld) {
    writeClass("Box", "Size = 2\n");
    {
        host::World w(options());
        MESHHANDLE a = oapiLoadMesh("Crate"), b = oapiLoadMesh("Crate");
        EXPECT_TRUE(a && b && a != b);
        host::Vessel* v = w.createVessel("A", "Box");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->iface->AddMesh("Hull"), 0u);
        EXPECT_EQ(w.ownMeshes().size(), 3u);
        EXPECT_EQ(host::meshOf(v->iface->GetMeshTemplate(0))->name, "Hull");
    }
    host::World next(options());
    EXPECT_TRUE(next.ownMeshes().empty());
    EXPECT_NE(oapiLoadMesh("Crate"), nullptr);
    EXPECT_EQ(next.ownMeshes().size(), 1u);
}

TEST_F(ScratchRootTest, AClassHandedOverInMemoryStandsInForItsFile) {
    writeClass("Box", "Size = 2\n");
    host::WorldOptions o = options();
    o.classFiles = std::make_shared<host::ClassFileCache>();
    host::World w(o);
    const std::string& at = w.options().root;
    // Read as the file would be: blank lines count, the last value wins.
    ASSERT_TRUE(o.classFiles->add(at, "Box", "Size = 3\n\nMass = 5\nMASS = nan"));
    ASSERT_TRUE(o.classFiles->add(at, "Sub/Crate", "Size = 4\r\n"));
    EXPECT_FALSE(o.classFiles->add(at, "../Box", "Size = 5\n"));
    EXPECT_EQ(sizeOf(w, "A", "Box"), 3);
    EXPECT_EQ(sizeOf(w, "B", "Sub\\Crate"), 4);
    ASSERT_EQ(w.warnings().size(), 1u);
    EXPECT_NE(w.warnings()[0].find(at + "/Config/Vessels/Box.cfg:4: warning"), std::string::npos)
        << w.warnings()[0];
    // A world with a cache of its own reads the folder.
    host::World own(options());
    EXPECT_EQ(sizeOf(own, "A", "Box"), 2);
    EXPECT_EQ(sizeOf(own, "B", "Sub/Crate"), -1);
}

// The simulator's file system ignores case: a scenario written for it names
// classes and modules in any case. The exact name wins where both exist, then
// the first match in name order.
TEST_F(ScratchRootTest, ClassAndModuleNamesMatchWithoutRegardToCase) {
    writeClass("quorvel", "Size = 2\n");
    writeClass("Twin", "Size = 3\n");
    writeClass("twin", "Size = 4\n");
    fs::create_directories(root + "/Config/Vessels/Stack");
    writeClass("Stack/Upper", "Size = 5\n");
    fs::create_directories(root + "/Modules");
    fs::create_symlink(HOST_TEST_ROOT "/Modules/HostTestProbe.so",
                       root + "/Modules/HostTestProbe.so");
    writeClass("Probed", "Module = hosttestprobe\nProbeMode = plain\nSize = 6\n");
    const struct {
        const char* cls;
        double size;
    } cases[] = {
        {"Quorvel", 2}, {"QUORVEL", 2},     {"quorvel", 2},      {"Twin", 3},   {"twin", 4},
        {"TWIN", 3},    {"stack/UPPER", 5}, {"STACK\\upper", 5}, {"probed", 6}, {"Quorvels", -1},
    };
    host::World w(options());
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(sizeOf(w, "V" + std::to_string(++n), c.cls), c.size);
    }
    host::Vessel* probed = w.findVessel("V9");
    ASSERT_NE(probed, nullptr);
    EXPECT_NE(probed->module, nullptr) << "module hosttestprobe found as HostTestProbe";
    // Names that leave the root stay refused whatever their case.
    EXPECT_EQ(sizeOf(w, "Out", "../vessels/QUORVEL"), -1);
    EXPECT_TRUE(w.errors().empty());
}

// A FIFO or a device under a class or module name is refused at once with its
// path: reading it would wait for a writer or never end. So is a class file
// no real class reaches in size.
TEST_F(ScratchRootTest, ClassFilesAndModulesThatAreNoRegularFilesAreRefused) {
    fs::create_directories(root + "/Modules");
    ASSERT_EQ(::mkfifo((root + "/Config/Vessels/Pipe.cfg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root + "/Config/Vessels/Zero.cfg");
    writeClass("Huge", "");
    fs::resize_file(root + "/Config/Vessels/Huge.cfg", (64u << 20) + 1);
    ASSERT_EQ(::mkfifo((root + "/Modules/PipeModule.so").c_str(), 0600), 0);
    writeClass("PipeModuled", "Module = PipeModule\n");
    const struct {
        const char* cls;
        std::string reason; // of the create_failed event
        bool error;         // a world error: the run fails
    } cases[] = {
        {"Pipe",
         "cannot read class file " + root + "/Config/Vessels/Pipe.cfg: not a regular file (a FIFO)",
         true},
        {"Zero",
         "cannot read class file " + root +
             "/Config/Vessels/Zero.cfg: not a regular file (a character device)",
         true},
        {"Huge",
         "cannot read class file " + root +
             "/Config/Vessels/Huge.cfg: larger than 64 MiB, not read",
         true},
        {"PipeModuled",
         "module library PipeModule cannot be loaded: " + root +
             "/Modules/PipeModule.so: not a regular file",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        host::World w(options());
        EXPECT_EQ(sizeOf(w, "A", c.cls), -1);
        const auto failed = w.events().ofType("create_failed");
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_NE(failed[0].find(c.reason), std::string::npos) << failed[0];
        ASSERT_EQ(w.errors().size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(w.errors()[0], "error: " + c.reason);
        }
    }
}

// With no file descriptor left the class file cannot be opened: that is the
// system's reason with the file's path, not an unknown class.
TEST_F(ScratchRootTest, AClassFileThatCannotBeOpenedIsAnErrorNotAnUnknownClass) {
    writeClass("Box", "Size = 2\n");
    host::World w(options());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> taken;
    for (int fd; (fd = ::dup(0)) >= 0;)
        taken.push_back(fd);
    const int why = errno;
    const double size = sizeOf(w, "A", "Box");
    for (int fd : taken)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    ASSERT_EQ(why, EMFILE);
    EXPECT_EQ(size, -1);
    const std::string reason =
        "cannot read class file " + root + "/Config/Vessels/Box.cfg: " + std::strerror(EMFILE);
    const auto failed = w.events().ofType("create_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find(reason), std::string::npos) << failed[0];
    ASSERT_EQ(w.errors().size(), 1u);
    EXPECT_EQ(w.errors()[0], "error: " + reason);
    // With descriptors back the class is read as ever.
    EXPECT_EQ(sizeOf(w, "B", "Box"), 2);
}
