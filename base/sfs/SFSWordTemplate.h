// An approved Word document (.docx) saved as a template (.dotx): the same
// package, its main part declared a template's.
#pragma once

#include <QString>

// Overwrites templateFile; failures raise EllSingleFileSystem.
void SaveAsWordTemplate(const QString& documentFile, const QString& templateFile);
