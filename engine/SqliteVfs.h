// The engine's file layer under SQLite: the system's default one, with two
// changes for the stores' rollback journals (docs/architecture.md):
// - a store's journal stays open from one transaction to the next (the
//   stores keep it, PERSIST), so a commit neither opens, closes and
//   re-creates it nor syncs its folder again, and a look for a hot journal
//   reads it through the open descriptor. A journal that another program
//   removed meanwhile (one that deletes its journal at its commit) is no
//   journal to that look, one that replaced it is read instead, and either
//   is opened afresh before a transaction writes it;
// - a journal's small writes that follow each other (page number, page,
//   checksum of every page) go to the file as one write, at the latest
//   before its next sync, read, size or close, so the file holds every
//   byte before anything that relies on it.
#pragma once

namespace engine::sqlite {

// Registers the layer once (not as the default) and returns its name.
const char* EngineVfsName();

} // namespace engine::sqlite
