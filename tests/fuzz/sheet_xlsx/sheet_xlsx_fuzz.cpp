// The xlsx reader. An input that starts as a zip file is read as it stands;
// any other input is taken as the XML of the only sheet and packed with the
// other parts of the smallest package, so that the fuzzer reaches the XML
// past the zip's checksums. Every cell's value is shown.
#include "base/core/Exceptions.h"
#include "base/sheet/TF1Book6.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

QByteArray OneSheetPackage(const QByteArray& sheetXml)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray rels = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QByteArray kind = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::vector<std::pair<const char*, QByteArray>> parts = {
        {"[Content_Types].xml",
         head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "</Types>"},
        {"_rels/.rels", head + "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\"" + kind
                            + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         head + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\""
             + kind.chopped(1) + "\"><sheets><sheet name=\"Lap1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", head + "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\""
                                           + kind + "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml},
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts)
        zip_file_add(archive, name, zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0),
                     ZIP_FL_OVERWRITE);
    zip_close(archive);
    QByteArray image;
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    image.resize(qsizetype(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, image.data(), zip_uint64_t(image.size()));
    zip_source_close(target);
    zip_source_free(target);
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file the program would open; removed when the process ends.
    static const struct ScratchFile {
        QString Path = QDir::temp().filePath(QStringLiteral("sheet_xlsx_fuzz_%1.xlsx").arg(getpid()));
        ~ScratchFile() { QFile::remove(Path); }
    } scratch;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(scratch.Path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(input.startsWith("PK\x03\x04") ? input : OneSheetPackage(input));
    }
    TF1Book6 book;
    try {
        book.Read(scratch.Path);
    } catch (const EBorvikaException&) {
        return 0;
    }
    for (int s = 1; s <= book.NumSheets(); ++s) {
        const TSheetData& sheet = book.SheetData(s);
        for (int r = 0; r < int(sheet.Rows.size()); ++r)
            for (const TSheetCell& cell : sheet.Rows[r].Cells)
                (void)book.DisplayText(s - 1, r + 1, cell.Col);
    }
    return 0;
}
