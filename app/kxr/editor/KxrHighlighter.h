// The colouring of command files, line by line: the words that open or end
// a block in bold, quoted texts red, variables (percent pairs) blue, the
// arguments of the text functions black again, comment lines navy italic.
#pragma once

#include <QSyntaxHighlighter>

class QTextDocument;

class TKxrHighlighter : public QSyntaxHighlighter {
public:
    explicit TKxrHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};
