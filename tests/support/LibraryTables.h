#pragma once

// Makes the tables that fontconfig and the script library keep for the life of the process, with
// the leak checker looking away. Fontconfig leaves a few blocks of its configuration parse
// unreferenced, and the first script engine makes process-wide tables that no pointer the leak
// checker scans reaches. Found at every exit, they sent the leak checker to its symboliser to match
// their suppressions (about half a second of every test process), and matching the script library's
// frame needed the slow unwinder at every allocation. Qt later finds both made and keeps them.
void makeLibraryTablesUnchecked();
