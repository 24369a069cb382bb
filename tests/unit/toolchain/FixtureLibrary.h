#pragma once
// A DLL of our own: a program importing it would not start from the medium alone.
int FixtureAnswer();
