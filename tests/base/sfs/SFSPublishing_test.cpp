// An approved Word document published with its filing number and date, and
// made a template through a private folder.
#include "SFSTestKit.h"

#include "base/report/TWordDocument.h"
#include "tests/base/report/DocxKit.h"

#include <QFileInfo>

using namespace sfstest;

namespace {

class SFSPublishing : public TStoreFolder {
protected:
    void TearDown() override { SetSFSTemplateSaver({}); }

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
        EXPECT_TRUE(document.GetFieldResult(name, text)) << name.toStdString();
        return text;
    }
    const TDateTime date = March15(10, 20, 30);
};

TEST_F(SFSPublishing, AWordDocumentGetsItsFilingNumberAndDate)
{
    auto store = PublishingStore();
    const QString source = PathOf(QStringLiteral("level.docx"));
    wordtest::WriteTemplate(source, {QStringLiteral("IKTATOSZAM"), QStringLiteral("DATUM"), QStringLiteral("EGYEB")});
    AddFile(*store, QStringLiteral("Levél.DOCX"), source);
    QString savedDocument, savedTemplate;
    bool privateFolder = false, filledThere = false;
    SetSFSTemplateSaver([&](const QString& document, const QString& templateFile) {
        savedDocument = document;
        savedTemplate = templateFile;
        privateFolder = QFileInfo(QFileInfo(document).path()).permissions()
                        == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        filledThere = Field(document, QStringLiteral("IKTATOSZAM")) == QStringLiteral("2004-17");
    });
    store->Approve({}, QStringLiteral("Levél.DOCX"), date, {});

    const QString published = PathOf(QStringLiteral("pub/Levél.DOCX"));
    EXPECT_EQ(Field(published, QStringLiteral("IKTATOSZAM")), QStringLiteral("2004-17"));
    EXPECT_EQ(Field(published, QStringLiteral("DATUM")), QStringLiteral("2004.03.15 10:20:30"));
    EXPECT_EQ(Field(published, QStringLiteral("EGYEB")), QStringLiteral("     ")) << "other fields stay";
    EXPECT_EQ(QFileInfo(published).lastModified(), ToQDateTime(date));
    EXPECT_EQ(savedTemplate, PathOf(QStringLiteral("tpl/Levél.dotx")));
    EXPECT_TRUE(privateFolder) << "the template's source is readable by its user alone";
    EXPECT_TRUE(filledThere);
    EXPECT_FALSE(QFile::exists(savedDocument)) << "the private folder goes with the approval";
}

TEST_F(SFSPublishing, OtherFilesArePublishedAsStoredAndMakeNoTemplate)
{
    auto store = PublishingStore();
    bool asked = false;
    SetSFSTemplateSaver([&asked](const QString&, const QString&) { asked = true; });
    const QByteArray binary("\xD0\xCF\x11\xE0 a binary word document, IKTATOSZAM", 38);
    const QString source = PathOf(QStringLiteral("regi.doc"));
    WriteBytes(source, binary);
    AddFile(*store, QStringLiteral("regi.doc"), source);
    store->Approve({}, QStringLiteral("regi.doc"), date, {});
    EXPECT_EQ(FileBytes(PathOf(QStringLiteral("pub/regi.doc"))), binary);
    EXPECT_FALSE(asked);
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
