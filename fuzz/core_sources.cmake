# The part of the core the fuzz targets reach: the readers of untrusted bytes and what they call.
# The image stages, most of the core, stay out, so that the instrumented build stays short enough for
# the test run; the writers come in with the output format table, whose rows name them. A file
# missing here shows as an undefined symbol when linking.
set(CORE_SOURCES "")
foreach(name
    app/program
    batch/list_text batch/wide_decoder
    cli/command_line cli/option_table cli/profile
    engine/bmp_header engine/bmp_normalise engine/bmp_rle engine/bmp_source engine/freeimage_io
    engine/memory_estimate engine/output_depth engine/resize_stage engine/text_box engine/watermark_placement
    engine/formats/format_table engine/bilevel_writer engine/bmp_writer engine/devil_writer
    engine/exact_bmp_writer engine/ico_writer engine/j2k_writer engine/jxr_writer engine/png_writer
    platform/file_protection platform/file_status platform/folder_entries platform/local_time
    platform/mapped_file engine/memory_budget engine/output_job engine/run_preparation engine/save_flags
    platform/memory_limits
    platform/mapping_guard platform/memory_file platform/stale_temporaries platform/temporary_names
    platform/paths platform/picture platform/picture_jpeg platform/picture_png platform/program_data
    platform/replacing_file platform/synced_write platform/tcp_connection platform/terminal_text platform/text_case platform/text_trim
    settings/config_file settings/config_numbers settings/format_tables settings/ini_reader settings/random_numbers settings/settings
    settings/settings_table settings/value_keywords
    pictures/picture_sets pictures/themes pictures/zip_archive
    update/version_fetch)
  list(APPEND CORE_SOURCES ${PROJECT_SOURCE_DIR}/src/${name}.cpp)
endforeach()
