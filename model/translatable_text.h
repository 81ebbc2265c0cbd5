#pragma once

// Marks a constant text that the user reads: the core keeps and composes it in English, the
// build extracts it into the message catalog (xgettext's keyword N_), and the window looks up
// its translation where it shows it.
#ifndef N_
#define N_(text) text
#endif
