#include "base/ll/StandardIcons.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// A sheet window's tool bar asks for its five icons every time one opens:
// the style draws each once, later asks get the same icon.
TEST(StandardIconTest, TheStyleDrawsAnIconOnce)
{
    TestApplication();
    const QIcon save = StandardIcon(QStyle::SP_DialogSaveButton);
    ASSERT_FALSE(save.isNull());
    EXPECT_EQ(StandardIcon(QStyle::SP_DialogSaveButton).cacheKey(), save.cacheKey());
    const QIcon file = StandardIcon(QStyle::SP_FileIcon);
    EXPECT_FALSE(file.isNull());
    EXPECT_NE(file.cacheKey(), save.cacheKey());
}

} // namespace
