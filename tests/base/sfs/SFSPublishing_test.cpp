// An approved Word document published with its filing number and date, and
// made a template.
#include "SFSTestKit.h"

#include "base/report/TWordDocument.h"
#include "tests/base/report/DocxKit.h"

#include <QFileInfo>

using namespace sfstest;

namespace {

class SFSPublishing : public TStoreFolder {
protected:
    std::unique_ptr<TllSFS> PublishingStore()
    {
        auto store = Store(QStringLiteral("IK-2004-17.sfs"), SFSVersionControl);
        QDir(folder_.path()).mkpath(QStringLiteral("pub"));
        QDir(folder_.path()).mkpath(QStringLiteral("tpl"));
        store->SetPublishFolder(PathOf(QStringLiteral("pub")));
        store->SetTemplateFolder(PathOf(QStringLiteral("tpl")));
        return store;
    }
    void AddFile(TllSFS& store, const QString& name, const QString& source)
    {
        store.AddFile(source, {}, name, date, {});
    }
    static QString Field(const QString& file, const QString& name)
    {
        TWordDocument document;
        document.Open(file);
        QString text;
        // A missing field fails the test here but still returns an empty text, so the caller's
        // comparison fails too.
        EXPECT_TRUE(document.GetFieldResult(name, text)) << name.toStdString();
        return text;
    }
    const TDateTime date = March15(10, 20, 30);
};

TEST_F(SFSPublishing, AWordDocumentGetsItsFilingNumberAndDate)
{
    auto store = PublishingStore();
    const QString source = PathOf(QStringLiteral("level.docx"));
    // EGYEB is a field the store does not fill, there to show that the others are left as they
    // are.
    wordtest::WriteTemplate(source, {QStringLiteral("IKTATOSZAM"), QStringLiteral("DATUM"), QStringLiteral("EGYEB")});
    AddFile(*store, QStringLiteral("Levél.DOCX"), source);
    // Approval is the step that publishes: it writes the document to pub with its fields filled,
    // and a template made from it to tpl.
    store->Approve({}, QStringLiteral("Levél.DOCX"), date, {});

    const QString published = PathOf(QStringLiteral("pub/Levél.DOCX"));
    EXPECT_EQ(Field(published, QStringLiteral("IKTATOSZAM")), QStringLiteral("2004-17"));
    EXPECT_EQ(Field(published, QStringLiteral("DATUM")), QStringLiteral("2004.03.15 10:20:30"));
    EXPECT_EQ(Field(published, QStringLiteral("EGYEB")), QStringLiteral("     ")) << "other fields stay";
    // The published file takes the version's date as its modification time.
    EXPECT_EQ(QFileInfo(published).lastModified(), ToQDateTime(date));

    // The template is made although the name was stored with an upper-case extension, so the test
    // for Word documents ignores case.
    const QString made = PathOf(QStringLiteral("tpl/Levél.dotx"));
    EXPECT_EQ(Field(made, QStringLiteral("IKTATOSZAM")), QStringLiteral("2004-17"));
    // Word tells a template from a document by the main part's content type, so a new extension
    // alone would not do.
    const QByteArray types = wordtest::ReadPart(made, "[Content_Types].xml");
    EXPECT_TRUE(types.contains("wordprocessingml.template.main+xml"));
    EXPECT_FALSE(types.contains("wordprocessingml.document.main+xml"));
    // The list also shows that no intermediate file is left behind.
    EXPECT_EQ(QDir(PathOf(QStringLiteral("tpl"))).entryList(QDir::Files), QStringList{QStringLiteral("Levél.dotx")});
}

TEST_F(SFSPublishing, OtherFilesArePublishedAsStoredAndMakeNoTemplate)
{
    auto store = PublishingStore();
    const QByteArray binary("\xD0\xCF\x11\xE0 a binary word document, IKTATOSZAM", 38);
    const QString source = PathOf(QStringLiteral("regi.doc"));
    WriteBytes(source, binary);
    AddFile(*store, QStringLiteral("regi.doc"), source);
    store->Approve({}, QStringLiteral("regi.doc"), date, {});
    // A .doc goes out byte for byte, with no fields filled.
    EXPECT_EQ(FileBytes(PathOf(QStringLiteral("pub/regi.doc"))), binary);
    EXPECT_TRUE(QDir(PathOf(QStringLiteral("tpl"))).isEmpty());
}

TEST_F(SFSPublishing, ADamagedWordDocumentFailsAfterTheApprovalWhichStands)
{
    auto store = PublishingStore();
    const QString source = PathOf(QStringLiteral("rossz.docx"));
    // The first two letters are those of a zip package, but what follows cannot be opened as one.
    WriteBytes(source, "PK not really a package");
    AddFile(*store, QStringLiteral("rossz.docx"), source);
    // An exception here does not mean that the approval was undone, so a caller has to look at the
    // status before trying again.
    EXPECT_THROW(store->Approve({}, QStringLiteral("rossz.docx"), date, {}), Exception);
    // A second object reads the status and the log entry from the file, not from the memory of the
    // one that failed.
    TllSFS reread(store->FileName(), SFSVersionControl, 0, 0, 1, QStringLiteral("x"));
    const int version = reread.FindVersion(SFSFileEntry, QStringLiteral("\\"), QStringLiteral("rossz.docx"), date);
    EXPECT_EQ(reread.ReadStatus(version), SFSInForce);
    EXPECT_NE(reread.FindLog({}, QStringLiteral("rossz.docx"), date, SFSLogApproved), nullptr);
}

TEST_F(SFSPublishing, AnAddedFileWithoutANameTakesTheFilesName)
{
    auto store = Store(QStringLiteral("a.sfs"), SFSNormal);
    const QString source = PathOf(QStringLiteral("a.txt"));
    WriteBytes(source, "some text");
    store->AddFile(source, QStringLiteral("sub"), {}, date, {});
    EXPECT_EQ(store->GetEntry(0).Name, QStringLiteral("a.txt")) << "an empty name takes the file's";
    EXPECT_EQ(Extracted(*store, QStringLiteral("sub"), QStringLiteral("a.txt"), 0), QByteArray("some text"));
}

} // namespace
