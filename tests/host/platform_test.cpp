// The platform layer: library names, libraries the host loaded in this
// world, and the outside libraries the options leave out.
#include "host_fixture.h"

#include "host/world/mesh_store.h"
#include "host/api/platform.h"

// Slashes are turned round and the ending becomes .so, added when the name has none; letter case
// stays as given. The base name also drops folder and ending and goes to lower case, so
// "Modules\\OrbiterSound.DLL" and "OrbiterSound.dll" compare equal.
TEST(PlatformNames, SimulatorNamesMapToThisPlatformsFiles) {
    EXPECT_EQ(host::libraryRelativePath("Modules\\hailpost"), "Modules/hailpost.so");
    EXPECT_EQ(host::libraryRelativePath("OrbiterSound.dll"), "OrbiterSound.so");
    EXPECT_EQ(host::libraryBaseName("Modules\\OrbiterSound.DLL"), "orbitersound");
}

TEST_F(HostTest, SoundServiceIsFoundOnlyWhenThisWorldLoadedIt) {
    makeWorld(SIM_ROOT, true, true);
    EXPECT_NE(GetModuleHandleA("OrbiterSound.dll"), nullptr);
    // Only the second argument differs from the first world, so the lookup has to answer for the
    // current world.
    makeWorld(SIM_ROOT, false, true);
    EXPECT_EQ(GetModuleHandleA("OrbiterSound.dll"), nullptr)
        << "the library is still mapped in the process, but this world runs without it";
}

TEST_F(HostTest, MessageModuleLoadsByItsSimulatorNameUnlessLeftOut) {
    makeWorld(SIM_ROOT, false, true);
    // Looking a module up does not load it: the handle is null until LoadLibraryA has run.
    EXPECT_EQ(GetModuleHandleA("Modules\\hailpost"), nullptr);
    HMODULE h = LoadLibraryA("Modules\\hailpost");
    ASSERT_NE(h, nullptr);
    EXPECT_NE(GetProcAddress(h, "SendCMessage"), nullptr);
    EXPECT_EQ(GetProcAddress(h, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetModuleHandleA("Modules\\hailpost"), h);
    // One FreeLibrary balances the one LoadLibraryA above, after which the lookup fails again.
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(GetModuleHandleA("Modules\\hailpost"), nullptr);
    EXPECT_EQ(LoadLibraryA("Modules\\NoSuchLibrary"), nullptr);
    // With the third argument false, the name that loaded above is refused just like an unknown
    // one.
    makeWorld(SIM_ROOT, false, false);
    EXPECT_EQ(LoadLibraryA("Modules\\hailpost"), nullptr);
}

TEST_F(HostTest, MeshStoreSharesGlobalMeshesAndReportsMissingOnes) {
    // The test root has a Meshes/ folder holding only KnownBox.msh.
    MESHHANDLE g1 = oapiLoadMeshGlobal("KnownBox");
    EXPECT_NE(g1, nullptr);
    EXPECT_EQ(oapiLoadMeshGlobal("KnownBox"), g1);
    // A plain load gives a new handle on each call, distinct from the shared global one.
    MESHHANDLE o1 = oapiLoadMesh("KnownBox"), o2 = oapiLoadMesh("KnownBox");
    EXPECT_TRUE(o1 && o2 && o1 != o2 && o1 != g1);
    EXPECT_EQ(oapiLoadMeshGlobal("HostTestMissing"), nullptr);
    EXPECT_EQ(oapiLoadMesh("HostTestMissing"), nullptr);
    host::Vessel* v = create("M", "Bare");
    VESSEL* a = v->iface;
    EXPECT_EQ(a->AddMesh(g1), 0u);
    const VECTOR3 ofs = _V(1, 2, 3);
    // A null mesh still takes the next index, 1, and keeps its offset and visibility, so the
    // numbering of later meshes does not depend on whether a file was found.
    EXPECT_EQ(a->AddMesh(oapiLoadMeshGlobal("HostTestMissing"), &ofs), 1u);
    EXPECT_TRUE(a->SetMeshVisibilityMode(1, MESHVIS_VC));
    // Two slots exist, 0 and 1, so index 2 is out of range.
    EXPECT_FALSE(a->SetMeshVisibilityMode(2, MESHVIS_VC));
    EXPECT_EQ(host::meshOf(a->GetMeshTemplate(0))->name, "KnownBox");
    EXPECT_EQ(a->GetMeshTemplate(1), nullptr);
    EXPECT_DOUBLE_EQ(v->meshes[1].offset.z, 3);
    EXPECT_EQ(v->meshes[1].visibility, MESHVIS_VC);
    a->ClearMeshes();
    // Clearing starts the numbering again at 0.
    EXPECT_EQ(a->AddMesh("KnownBox"), 0u);
    // Without a Meshes/ folder every name loads.
    makeWorld(SIM_ROOT);
    EXPECT_NE(oapiLoadMeshGlobal("HostTestAnything"), nullptr);
}
