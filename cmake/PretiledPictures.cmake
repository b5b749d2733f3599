# Cuts skin pictures into the window's tiles at build time and embeds the packed tiles in a
# target, so those pictures need no PNG decoding when the program starts.
#
#   gm_add_pretiled_pictures(<target> <picture name>...)
#
# Each picture goes through gm_pretile (tools/pretile), which reads it from the embedded
# resources as the window would, then through gm_embed. The target gets a generated table
# behind pretiledPictureRecords() (app/PretiledPictures.h).

include(EmbedResources)

function(gm_add_pretiled_pictures target)
    set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_pretiled")
    set(sources "")
    set(declarations "")
    set(records "")
    foreach(name IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "${name}" symbol)
        set(symbol "pretiled_${symbol}")
        set(tiles "${out_dir}/${name}.tiles")
        # gm_pretile reads the picture from the program's embedded resources: it runs again
        # whenever they are rebuilt (it links them).
        add_custom_command(
            OUTPUT "${tiles}"
            COMMAND gm_pretile "${name}" "${tiles}"
            DEPENDS gm_pretile
            COMMENT "Cutting ${name} into tiles"
            VERBATIM)
        gm_embed_file("${tiles}" "${out_dir}/${name}.cpp" "${symbol}" "${name}"
                      "Embedding the tiles of ${name}")
    endforeach()

    gm_write_embedded_table("${out_dir}/PretiledPictureTable.cpp" "app/PretiledPictures.h" gm
                            PretiledPictureRecord pretiledPictureRecords "${declarations}"
                            "${records}")
    target_sources(${target} PRIVATE ${sources} "${out_dir}/PretiledPictureTable.cpp")
endfunction()
