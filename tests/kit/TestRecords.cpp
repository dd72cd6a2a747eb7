/*
 * Puts the build's data dictionary and empty record-file templates into a test installation, so
 * that tests open tables there through the engine.
 */
#include "tests/kit/TestRecords.h"

#include "base/records/DataDictionary.h"
#include "engine/RecordFiles.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

void InstallDictionary(const TTestInstallation& installation)
{
    const QString target = installation.ProgramDir() + QStringLiteral("UGYV.BFL");
    // QFile::copy does not overwrite an existing file, so a dictionary from an earlier call has to
    // go first.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_DICTIONARY_FILE), target));
    dict::ClearCache();
}

void CreateRecordFile(const QString& folder, const QString& fileName)
{
    QString templateName = fileName.toUpper();
    // Two digits right before the extension are dropped; other names stay whole.
    templateName.replace(QRegularExpression(QStringLiteral("\\d\\d(\\.[^.]*)$")), QStringLiteral("\\1"));
    const std::string from = (QStringLiteral(UGYV_NULL_FOLDER "/") + templateName).toStdString();
    const std::string to = QFile::encodeName(folder + fileName).toStdString();
    ASSERT_EQ(engine::CreateFromTemplate(from, to), 0) << to;
}

QString NullTemplateFolder()
{
    return QStringLiteral(UGYV_NULL_FOLDER "/");
}
