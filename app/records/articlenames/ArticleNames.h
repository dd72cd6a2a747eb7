// Article names made from the firm's templates: the section "[Tételnév
// paraméterek]" of the PARAM text file (DOS code page 852) holds lines
// "group=template" and "DEFAULT=template"; "[ABC]" in a template stands for
// the value of the user-defined field ABC of the article.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace articlenames {

// The value of the article's user field of the code; nullopt when there is
// no such field.
using TFieldValue = std::function<std::optional<QString>(const QString& code)>;

// The template of the group (the last of its lines) from the PARAM text,
// else the DEFAULT line's; empty without either.
QString NameTemplate(QByteArrayView paramText, const QString& group);

// The placeholders filled in: a known field's trimmed value is put in and the
// scan starts again, an unknown placeholder goes. A value leading back to
// itself stops after a fixed number of rounds, the rest of the placeholders
// removed.
QString FillNameTemplate(QString text, const TFieldValue& fieldValue);

// The name for the group (the first group field filled, else "DEFAULT")
// from the PARAM file of the data folder, cut to 40 characters; empty when
// the file does not exist.
QString GenerateArticleName(const QString& paramFile, const QString& group, const TFieldValue& fieldValue);

} // namespace articlenames
