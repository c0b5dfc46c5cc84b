# Seconds each of the longer test programs took in a run of `make test` on two cores, as CTest
# reported them (build/test/Testing/Temporary/CTestCostData.txt). They become the programs' COST,
# so that a fresh clone, which has no timings of its own, starts the longest first and does not
# end waiting for a road started last. Programs not named here cost nothing and run after these.
# Measured anew when a program's time changes by much.
#
# Taken on the shared machine with a load average near 25 on 8 cores, so every figure is some
# times what an idle 2-core machine takes; what counts here is their order.
set(LUMO_TEST_COST_walk_smoke_tests 600)
set(LUMO_TEST_COST_work_smoke_tests 600)
set(LUMO_TEST_COST_library_smoke_tests 600)
set(LUMO_TEST_COST_menus_smoke_tests 600)
set(LUMO_TEST_COST_kept_print_smoke_tests 434)
set(LUMO_TEST_COST_keys_help_smoke_tests 434)
set(LUMO_TEST_COST_kept_work_smoke_tests 425)
set(LUMO_TEST_COST_compiler_tests 424)
set(LUMO_TEST_COST_faults_library_smoke_tests 411)
set(LUMO_TEST_COST_faults_files_smoke_tests 388)
set(LUMO_TEST_COST_kept_links_smoke_tests 335)
set(LUMO_TEST_COST_smoke_tests 306)
set(LUMO_TEST_COST_faults_notes_smoke_tests 241)
set(LUMO_TEST_COST_faults_instances_smoke_tests 168)
set(LUMO_TEST_COST_close_smoke_tests 147)
set(LUMO_TEST_COST_act_structure_smoke_tests 113)
set(LUMO_TEST_COST_screens_smoke_tests 78)
set(LUMO_TEST_COST_startup_smoke_tests 39)
set(LUMO_TEST_COST_parts_smoke_tests 13)
