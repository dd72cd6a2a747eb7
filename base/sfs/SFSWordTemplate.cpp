/*
 * Turns a copy of a .docx into a .dotx by replacing one string in the package's content type list.
 * The document is copied first and just the copy is edited, so the source stays as it was. If the
 * part cannot be replaced or the archive cannot be closed, the unfinished template is removed
 * before the error is raised.
 */
#include "base/sfs/SFSWordTemplate.h"

#include "base/core/TRst.h"
#include "base/sfs/SFSTexts.h"

#include <QFile>

#include <zip.h>

namespace {

constexpr char ContentTypesPart[] = "[Content_Types].xml";

[[noreturn]] void TemplateFailed(const QString& templateFile)
{
    throw EllSingleFileSystem(
        Tr(QStringLiteral("rsSFSTemplateFailed=A(z) \"%1\" sablon nem írható!")).arg(templateFile));
}

} // namespace

void SaveAsWordTemplate(const QString& documentFile, const QString& templateFile)
{
    // QFile::copy does not overwrite, so an existing template has to go first.
    QFile::remove(templateFile);
    if (!QFile::copy(documentFile, templateFile))
        TemplateFailed(templateFile);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(templateFile).constData(), 0, &error);
    if (archive == nullptr)
        TemplateFailed(templateFile);
    QByteArray types;
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_int64_t index = zip_name_locate(archive, ContentTypesPart, 0);
    if (index >= 0 && zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0 && stat.size < (1u << 20)) {
        if (zip_file_t* part = zip_fopen_index(archive, zip_uint64_t(index), 0)) {
            types.resize(qsizetype(stat.size));
            if (zip_fread(part, types.data(), stat.size) != zip_int64_t(stat.size))
                types.clear();
            zip_fclose(part);
        }
    }
    types.replace("wordprocessingml.document.main+xml", "wordprocessingml.template.main+xml");
    // The last argument 0 leaves the buffer ours: libzip reads it as late as zip_close, so types
    // must outlive that call.
    zip_source_t* source = types.isEmpty() ? nullptr : zip_source_buffer(archive, types.constData(), zip_uint64_t(types.size()), 0);
    if (source == nullptr || zip_file_replace(archive, zip_uint64_t(index), source, 0) != 0) {
        // zip_file_replace takes over the source on success; after a failure it is still ours to
        // free.
        if (source != nullptr)
            zip_source_free(source);
        zip_discard(archive);
        QFile::remove(templateFile);
        TemplateFailed(templateFile);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        QFile::remove(templateFile);
        TemplateFailed(templateFile);
    }
}
