// How long what a world reads lasts: class files are read once per world (or
// once per shared cache), templates from oapiLoadMesh end with their world.
#include <gtest/gtest.h>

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
