#pragma once

// Counts every heap allocation of the test program that links rs_test_allocation_counter: it
// replaces the global operator new (throwing and no-throw) and its deletes. Only a program of its
// own should link it.
namespace rs_test {

long AllocationCount();

}  // namespace rs_test
