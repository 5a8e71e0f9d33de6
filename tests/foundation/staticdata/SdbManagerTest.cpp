/*
 * Writes small JSON tables into a temporary folder and checks how the table registry loads them,
 * looks them up by C++ type and reports bad ones. The registry is static, so the fixture registers
 * two table types, points the asset root at its folder and empties the registry, then undoes the
 * last two steps afterwards. InitSdbManager() walks the given folders in order, picks each file's
 * conversion by its "$type" and keeps the result for GetSdbOrNull().
 */
#include "foundation/staticdata/SdbManager.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace SdbTest {

struct Rules {
    // This short name is what a file's "$type" holds; the full name below appears in the log line
    // about a second table of the type.
    static constexpr std::string_view kSdbTypeName = "Rules";
    static constexpr std::string_view kSdbFullName = "SdbTest::Rules";
    int turnSeconds = 0;
    std::string name;
};

struct Looks {
    static constexpr std::string_view kSdbTypeName = "Looks";
    static constexpr std::string_view kSdbFullName = "SdbTest::Looks";
    float scale = 0;
};

}  // namespace SdbTest

namespace {

using DEZoveDaz::NewSdb::SdbFieldError;
using DEZoveDaz::NewSdb::SdbLoadError;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::NewSdb::SdbObject;
using SdbTest::Looks;
using SdbTest::Rules;
using ZanpoTest::LogCapture;
using ZanpoTest::TempFolder;

// The registry outlives each test, so both ends of the fixture empty it; a table left over would
// otherwise satisfy the next test's lookup.
class Registry : public ::testing::Test {
protected:
    // The old root must be remembered before the body replaces it.
    Registry() : savedRoot_(SdbManager::AssetRoot()) {
        // The conversion runs once per file with this "$type". The fields it reads also define
        // which fields are allowed: one it does not ask for is reported as unknown.
        SdbManager::RegisterTableType<Rules>([](SdbObject& t) {
            auto r = std::make_shared<Rules>();
            r->turnSeconds = t.Int("turnSeconds");
            // A rule of the table itself, beyond the type check. FieldPath() gives the error the
            // field's place in the file.
            if (r->turnSeconds <= 0)
                throw SdbFieldError(t.FieldPath("turnSeconds"), "must be above 0");
            r->name = t.String("name");
            return r;
        });
        SdbManager::RegisterTableType<Looks>([](SdbObject& t) {
            auto l = std::make_shared<Looks>();
            l->scale = t.Float("scale");
            return l;
        });
        SdbManager::SetAssetRoot(dir_.Path());
        SdbManager::ReleaseAllSdb();
    }
    ~Registry() override {
        SdbManager::ReleaseAllSdb();
        SdbManager::SetAssetRoot(savedRoot_);
    }

    // Overwrites a file of the same name, which the cases for bad tables rely on.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the registry reads it.
        std::ofstream(path) << text;
    }

    TempFolder dir_;
    std::filesystem::path savedRoot_;
};

// The file name plays no part: A.json becomes the Rules table through its "$type". Files that are
// not JSON are passed over.
TEST_F(Registry, FoldersRegisterTheirTablesByType) {
    Write("Sdb/Common/A.json", R"({"$type":"Rules","turnSeconds":6,"name":"common"})");
    Write("Sdb/Velk/Looks.json", R"({"$type":"Looks","scale":1.5})");
    Write("Sdb/Velk/readme.txt", "not a table");
    SdbManager::InitSdbManager({"Sdb/Common", "Sdb/Velk"});
    ASSERT_NE(SdbManager::GetSdbOrNull<Rules>(), nullptr);
    EXPECT_EQ(SdbManager::GetSdbOrNull<Rules>()->name, "common");
    ASSERT_NE(SdbManager::GetSdbOrNull<Looks>(), nullptr);
    EXPECT_EQ(SdbManager::GetSdbOrNull<Looks>()->scale, 1.5f);
    // A type without a registered table gives null and not an error.
    EXPECT_EQ(SdbManager::GetSdbOrNull<int>(), nullptr);

    // Null means that there is nothing to register, so the emptying that comes with a list of
    // folders is left out.
    SdbManager::InitSdbManager(nullptr);  // no folders: the tables stay
    EXPECT_NE(SdbManager::GetSdbOrNull<Rules>(), nullptr);
    SdbManager::InitSdbManager({"Sdb/Velk"});  // registering empties first
    EXPECT_EQ(SdbManager::GetSdbOrNull<Rules>(), nullptr);
    EXPECT_NE(SdbManager::GetSdbOrNull<Looks>(), nullptr);
    SdbManager::ReleaseAllSdb();
    EXPECT_EQ(SdbManager::GetSdbOrNull<Looks>(), nullptr);
}

// Files count in name order within a folder, and folders in the order given, so A.json beats
// B.json, and both come before C.json.
TEST_F(Registry, TheFirstTableOfATypeWins) {
    Write("Sdb/Common/A.json", R"({"$type":"Rules","turnSeconds":6,"name":"first"})");
    Write("Sdb/Common/B.json", R"({"$type":"Rules","turnSeconds":7,"name":"second"})");
    Write("Sdb/Velk/C.json", R"({"$type":"Rules","turnSeconds":8,"name":"third"})");
    LogCapture log;
    SdbManager::InitSdbManager({"Sdb/Common", "Sdb/Velk"});
    EXPECT_EQ(SdbManager::GetSdbOrNull<Rules>()->name, "first");
    // One line each for B.json and C.json. A second table of a type is skipped, not treated as an
    // error.
    EXPECT_EQ(log.Count("Overlap this type ( ignoring ): SdbTest::Rules"), 2);
}

// Each bad folder stands before a good one, so a missing Looks table shows that loading stopped
// there and did not just skip it. Besides an empty and a missing folder, a path leading out of the
// asset root and an absolute one count as having no tables.
TEST_F(Registry, AFolderWithoutTablesStopsTheLoading) {
    Write("Sdb/Velk/Looks.json", R"({"$type":"Looks","scale":2})");
    std::filesystem::create_directories(dir_ / "Sdb/Empty");
    const std::vector<std::string> firstFolders[] = {
        {"Sdb/Empty"}, {"Sdb/Missing"}, {"../Sdb/Velk"}, {"/etc"}};
    for (const auto& first : firstFolders) {
        SCOPED_TRACE(first[0]);
        LogCapture log;
        std::vector<std::string> folders = first;
        folders.push_back("Sdb/Velk");
        SdbManager::InitSdbManager(folders);
        EXPECT_EQ(SdbManager::GetSdbOrNull<Looks>(), nullptr);
        EXPECT_EQ(log.Count("Can't find sdb!"), 1);
    }
}

// Each row breaks one rule. 4294967302 is 2^32 + 6, so cutting it to 32 bits would give a valid 6;
// it must be refused instead. The misspelt "nmae" shows that extra fields are errors even when all
// the needed ones are there.
TEST_F(Registry, ABadTableIsAClearErrorNamingFileAndField) {
    struct Case {
        const char* text;
        const char* field;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"$type":"Rules","turnSeconds":6,)", "", "is not valid JSON"},
        {R"([1,2])", "", "must hold one JSON object"},
        {R"({"turnSeconds":6,"name":"x"})", "$type", "must name the table type"},
        {R"({"$type":"Nope"})", "$type", "'Nope' is no known table type"},
        {R"({"$type":"Rules","name":"x"})", "turnSeconds", "is missing"},
        {R"({"$type":"Rules","turnSeconds":"6","name":"x"})", "turnSeconds", "must be a whole number"},
        {R"({"$type":"Rules","turnSeconds":6.5,"name":"x"})", "turnSeconds", "must be a whole number"},
        {R"({"$type":"Rules","turnSeconds":4294967302,"name":"x"})", "turnSeconds",
         "is outside the 32-bit range"},
        {R"({"$type":"Rules","turnSeconds":0,"name":"x"})", "turnSeconds", "must be above 0"},
        {R"({"$type":"Rules","turnSeconds":6,"name":"x","nmae":"y"})", "nmae",
         "is not a field of this table"},
        {R"({"$type":"Looks","scale":1e300})", "scale", "is outside the range of a float"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case replaces the same file, so the folder holds just this one table.
        Write("Sdb/Bad/T.json", c.text);
        LogCapture log;
        try {
            SdbManager::InitSdbManager({"Sdb/Bad"});
            // Reached only if nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const SdbLoadError& e) {
            EXPECT_EQ(e.File(), dir_ / "Sdb/Bad/T.json");
            EXPECT_EQ(e.Field(), c.field);
            // rfind() with position 0 tests whether the reason starts with the text, which leaves
            // room for further details after it.
            EXPECT_EQ(e.Reason().rfind(c.reason, 0), 0u) << e.Reason();
            EXPECT_NE(std::string(e.what()).find("T.json"), std::string::npos);
            // The error is logged once as well as thrown, with the same text.
            EXPECT_EQ(log.Count(e.what()), 1);
        }
        // A failed load leaves no table behind.
        EXPECT_EQ(SdbManager::GetSdbOrNull<Rules>(), nullptr);
    }
}

}  // namespace
