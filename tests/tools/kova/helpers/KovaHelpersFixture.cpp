#include "tests/tools/kova/helpers/KovaHelpersFixture.h"

#include <QFile>

void KovaHelpersTest::SetUp()
{
    savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(configHome_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
}

void KovaHelpersTest::TearDown()
{
    qputenv("XDG_CONFIG_HOME", savedConfigHome_);
}

void KovaHelpersTest::BreakUserStore()
{
    // A file where the store's folder would be: nothing can be written below it.
    const QString blocked = configHome_.filePath(QStringLiteral("blocked"));
    QFile(blocked).open(QIODevice::WriteOnly);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));
}
