#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The editor's engine on the command line: info, convert, render, status and
// edit of map files, with exactly the editor's rules. Returns the exit status:
// 0 success, 1 a usage error or a refused step, 2 a file that could not be
// read or written. A script given as - is read from in (standard input in
// the first form).
int RunTssmap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunTssmap(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);
