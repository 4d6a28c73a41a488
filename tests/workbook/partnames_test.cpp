#include "workbook/partnames.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(PartNames, FolderAndRelationshipsPart)
{
    EXPECT_EQ(PartFolder("xl/workbook.xml"), "xl/");
    EXPECT_EQ(PartFolder("xl/worksheets/sheet1.xml"), "xl/worksheets/");
    EXPECT_EQ(PartFolder("[Content_Types].xml"), "");
    EXPECT_EQ(RelationshipsPartOf("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(RelationshipsPartOf("workbook.xml"), "_rels/workbook.xml.rels");
}

TEST(PartNames, TargetsResolveWithinThePackage)
{
    const struct {
        const char *folder;
        const char *target;
        const char *part;
    } cases[] = {
        {"xl/", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/", "/xl/styles.xml", "xl/styles.xml"},
        {"xl/worksheets/", "../sharedStrings.xml", "xl/sharedStrings.xml"},
        {"xl/", "./a//b.xml", "xl/a/b.xml"},
        {"xl/", "../../../etc/passwd", "etc/passwd"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl/", "", "xl"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResolvePartTarget(c.folder, c.target), c.part) << c.folder << c.target;
}

} // namespace
} // namespace kelvo
