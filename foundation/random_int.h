#pragma once

// A number drawn uniformly from 0 to n, both included (from n to 0 when n is negative).
int RandomInt(int n);
