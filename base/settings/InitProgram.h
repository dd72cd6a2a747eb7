// Start-up of the program's settings: finds the folders, gives the company's
// record files and the new-company templates the keys their tables gained
// since they were made (AddLaterKeys), then re-creates the
// parameter records that every module reads, in a fixed order: system
// (SYSTEM), stock (KESZLET), sales and purchase (ERT), workstation (TERM),
// then reloads the program parameters (PARAM) and reads the own-company
// record. Runs once at start and again after every change of company or
// business year; only the first run decides the root and program folders.
#pragma once

// A missing SYSTEM, KESZLET, ERT or PARAM file raises EBorvikaException
// "Az állomány nem található (2) <file>"; TERM is optional.
void InitProgram();

// The system, stock, sales and purchase and workstation parameter records
// made again from their files, so that edited settings take effect in the
// running program. Raises as InitProgram, the records left as they were.
void LoadParameterRecords();
