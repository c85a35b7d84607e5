// `tailrun check`: reads all of the content the way the game will, before it is needed, and lists
// every fault it finds (not only the first): the tables with each field's kind and range and what it
// names, every template, screen and scene built as the game builds them, the animation state
// machines, and every sprite, sound and template that content names.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Checks the content under the current resource roots; returns one line per fault, each naming the
// table or file, the record or object, and the field.
std::vector<std::string> CheckContent();

// The command: prints the faults (or that there are none) and returns 0, or 1 when there is a fault.
// A kind of template that is not made at all yet (a whole folder missing) is a note, not a fault.
int RunContentCheck(std::ostream& out, std::ostream& err);
