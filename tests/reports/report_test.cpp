/*
 * Checks the global report list: the built-in default report, lookup by name, copying, and the
 * start values of the options. The tests share global state, so the fixture sets it up with
 * InitReports before each test and releases it with FreeReports afterwards.
 */
#include "reports/report.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

class ReportListTest : public ::testing::Test {
protected:
    void SetUp() override { InitReports(); }
    void TearDown() override { FreeReports(); }

    // The list owns the new report; the returned pointer is borrowed, for comparing identity.
    static TReport *Add(const std::string &naam, bool deleted = false)
    {
        auto report = NewReport();
        report->Naam = naam;
        report->Deleted = deleted;
        ReportList.push_back(std::move(report));
        return ReportList.back().get();
    }
};

TEST_F(ReportListTest, DefaultReportListsTheCircuitColumns)
{
    ASSERT_NE(DefaultReport, nullptr);
    EXPECT_EQ(DefaultReport->Naam, "Kelvo");
    EXPECT_EQ(DefaultReport->Circuit,
              (std::vector<std::int32_t>{102, 105, 106, 121, 122, 123, 124, 125, 126, 127, 132, 141,
                                         201, 202, 203, 204, 205, 300, 301, 302, 303, 304, 305}));
    EXPECT_TRUE(DefaultReport->Tekst.empty());
}

TEST_F(ReportListTest, FindReportRules)
{
    Add("Kelvo");
    Add("R", true);
    TReport *r2 = Add("R");
    Add("R");
    EXPECT_EQ(FindReport(" "), nullptr);
    // The list holds its own "Kelvo" too, but the default report wins.
    EXPECT_EQ(FindReport("Kelvo"), DefaultReport.get());
    EXPECT_EQ(FindReport("kelvo"), nullptr);
    // Of three reports named "R", the deleted first is skipped and the earlier of the other two is
    // returned.
    EXPECT_EQ(FindReport("R"), r2);
    EXPECT_EQ(FindReport("r"), nullptr);
}

TEST_F(ReportListTest, CopyReportCopiesArraysAndKeepsDeleted)
{
    auto source = NewReport();
    source->Naam = "S";
    source->Circuit = {1, 2, 2};
    auto target = NewReport();
    target->Deleted = true;
    // Stale content shows that copying replaces arrays, even with an empty one, instead of
    // appending.
    target->Tekst = {7};
    CopyReport(*source, *target);
    EXPECT_EQ(target->Circuit, (std::vector<std::int32_t>{1, 2, 2}));
    EXPECT_TRUE(target->Tekst.empty());
    EXPECT_TRUE(target->Deleted);
    EXPECT_EQ(target->Naam, "S");
}

TEST_F(ReportListTest, StartValuesOfTheReportOptions)
{
    // A changed value proves that a repeated InitReports resets the options.
    GlobalReportOptions.Doel = 2;
    InitReports();
    EXPECT_EQ(GlobalReportOptions.Doel, 0);
    EXPECT_TRUE(GlobalReportOptions.ComplexAsReal);
    EXPECT_TRUE(GlobalReportOptions.Word.Tabellijnen);
    EXPECT_FALSE(GlobalReportOptions.AllSheets || GlobalReportOptions.Excel.FitPageWidth);
}

} // namespace
} // namespace kelvo
