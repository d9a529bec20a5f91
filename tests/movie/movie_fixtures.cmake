# Movie fixtures (into ${ZO2ZORI_FIXTURE_DIR}/movie): MPEG-1 and MPEG-2 streams made by ffmpeg and
# mpeg2enc, the structure streams of our test-side bit writer, and the reference planes of
# ffmpeg (-idct simple, raw yuv420p) and of libmpeg2's mpeg2dec (PGM, aligned planes).
# Included from tests/movie/CMakeLists.txt.
#
# Every encoder and reference decoder runs with its thread count given (-threads, mpeg2enc's -M):
# ffmpeg's MPEG-2 encoder otherwise takes one thread more than the machine has cores, and its
# streams differ with the count (motion search and rate control run per thread), so that each
# kind of machine would make other fixtures. One thread, except in the streams made for each
# count of this list.
set(ZO2ZORI_MOVIE_ENCODER_THREADS 1 2 8 9 13 15)

# The source picture: a rotating test card with a little noise, so that every vector is sub-pixel.
set(_movie_source "testsrc2=size=720x540:rate=RATE,rotate=a=0.01*n:ow=WIDTH:oh=HEIGHT,noise=alls=6:allf=t")

# movie_ffmpeg_stream(<name> <width> <height> <frames> <rate> <extension> <ffmpeg options...>): a
# stream <name>.<extension> of ffmpeg's encoder (on one thread unless the options say -threads)
# and ffmpeg's decoding of it, <name>.yuv.
set(ZO2ZORI_MOVIE_STREAMS "")
function(movie_ffmpeg_stream name width height frames rate extension)
  string(REPLACE "WIDTH" "${width}" _source "${_movie_source}")
  string(REPLACE "HEIGHT" "${height}" _source "${_source}")
  string(REPLACE "RATE" "${rate}" _source "${_source}")
  set(_threads -threads 1)
  if("-threads" IN_LIST ARGN)
    set(_threads "")
  endif()
  zo2zori_add_fixture(NAME movie-${name}
    OUTPUT movie/${name}.${extension} movie/${name}.yuv
    TOOLS ffmpeg
    COMMAND ffmpeg -v error -y -f lavfi -i ${_source} -frames:v ${frames} ${_threads} ${ARGN} ${name}.${extension}
    COMMAND ffmpeg -v error -y -threads 1 -idct simple -i ${name}.${extension} -fps_mode passthrough -f rawvideo
            -pix_fmt yuv420p ${name}.yuv)
endfunction()

set(_gop -bf 2 -g 15)
set(_m2v -c:v mpeg2video)
movie_ffmpeg_stream(open_640x448 640 448 36 30 m2v ${_m2v} ${_gop} -b:v 6M)
# The same stream from each encoder thread count.
foreach(_threads IN LISTS ZO2ZORI_MOVIE_ENCODER_THREADS)
  movie_ffmpeg_stream(open_640x448_threads${_threads} 640 448 36 30 m2v ${_m2v} ${_gop} -b:v 6M -threads ${_threads})
endforeach()
movie_ffmpeg_stream(closed_640x448 640 448 36 30 m2v ${_m2v} ${_gop} -b:v 6M -flags +cgop -sc_threshold 1000000000)
movie_ffmpeg_stream(open_300x200 300 200 36 30 m2v ${_m2v} ${_gop} -b:v 1500k)
movie_ffmpeg_stream(closed_300x200 300 200 36 30 m2v ${_m2v} ${_gop} -b:v 1500k -flags +cgop -sc_threshold 1000000000)
movie_ffmpeg_stream(interlaced_top 640 448 24 30 m2v ${_m2v} ${_gop} -b:v 6M -flags +ildct+ilme -top 1)
movie_ffmpeg_stream(interlaced_bottom 640 448 24 30 m2v ${_m2v} ${_gop} -b:v 6M -flags +ildct+ilme -top 0)
# Interlaced sequences whose height is not a multiple of 32: their frames code an even number of
# macroblock rows (240 lines: 16 rows), the last one below the picture.
movie_ffmpeg_stream(interlaced_352x240 352 240 24 30 m2v ${_m2v} ${_gop} -b:v 3M -flags +ildct+ilme -top 1)
movie_ffmpeg_stream(interlaced_320x240 320 240 24 30 m2v ${_m2v} ${_gop} -b:v 3M -flags +ildct+ilme -top 0)
movie_ffmpeg_stream(alternate_scan 640 448 24 30 m2v ${_m2v} ${_gop} -b:v 6M -alternate_scan 1 -intra_vlc 1)
movie_ffmpeg_stream(non_linear 640 448 24 30 m2v ${_m2v} ${_gop} -b:v 6M -non_linear_quant 1 -qmax 28)
movie_ffmpeg_stream(q1 640 448 18 30 m2v ${_m2v} ${_gop} -q:v 1)
movie_ffmpeg_stream(q31 640 448 24 30 m2v ${_m2v} ${_gop} -q:v 31)
set(_intra_matrix "8,12,14,16,18,20,22,24,12,12,16,18,20,22,24,26,14,16,20,22,24,26,28,30,16,18,22,24,26,28,30,32,\
18,20,24,26,28,30,32,36,20,22,26,28,30,32,36,40,22,24,28,30,32,36,40,44,24,26,30,32,36,40,44,48")
set(_inter_matrix "16,17,18,19,20,21,22,23,17,18,19,20,21,22,23,24,18,19,20,21,22,23,24,25,19,20,21,22,23,24,26,27,\
20,21,22,23,25,26,27,28,21,22,23,24,26,27,28,30,22,23,24,26,27,28,30,31,23,24,25,27,28,30,31,33")
movie_ffmpeg_stream(matrices 640 448 24 30 m2v ${_m2v} ${_gop} -b:v 6M
                    -intra_matrix ${_intra_matrix} -inter_matrix ${_inter_matrix})
foreach(_dc 8 9 10 11)
  movie_ffmpeg_stream(dc${_dc} 640 448 18 30 m2v ${_m2v} ${_gop} -b:v 8M -dc ${_dc})
endforeach()
movie_ffmpeg_stream(rate_59_94 640 448 24 60000/1001 m2v ${_m2v} ${_gop} -b:v 6M)
movie_ffmpeg_stream(rate_120 640 448 24 120 m2v ${_m2v} ${_gop} -b:v 6M)
movie_ffmpeg_stream(tall_720x2896 720 2896 6 30 m2v ${_m2v} ${_gop} -b:v 20M)
set(_m1v -c:v mpeg1video)
movie_ffmpeg_stream(mpeg1_640x448 640 448 36 30 m1v ${_m1v} ${_gop} -b:v 6M)
movie_ffmpeg_stream(mpeg1_300x200 300 200 36 30 m1v ${_m1v} ${_gop} -b:v 1500k)
movie_ffmpeg_stream(mpeg1_q1 640 448 18 30 m1v ${_m1v} ${_gop} -q:v 1)

# Intra-only streams (-g 1) for the IPU model's driver: both sizes in MPEG-1 and MPEG-2, and
# MPEG-2 with field DCT, table B-15 with the non-linear scale, 10-bit DC, a custom matrix and
# alternate scan (with a matrix flat past the DC, whose weights do not depend on the scan).
set(_intra -g 1 -bf 0)
movie_ffmpeg_stream(ipu_m2v_640x448 640 448 3 30 m2v ${_m2v} ${_intra} -q:v 3)
movie_ffmpeg_stream(ipu_m2v_300x200 300 200 3 30 m2v ${_m2v} ${_intra} -q:v 3)
movie_ffmpeg_stream(ipu_m1v_640x448 640 448 3 30 m1v ${_m1v} ${_intra} -q:v 3)
movie_ffmpeg_stream(ipu_m1v_300x200 300 200 3 30 m1v ${_m1v} ${_intra} -q:v 3)
movie_ffmpeg_stream(ipu_m1v_q1 640 448 2 30 m1v ${_m1v} ${_intra} -q:v 1)
movie_ffmpeg_stream(ipu_m2v_q1 640 448 2 30 m2v ${_m2v} ${_intra} -q:v 1)
movie_ffmpeg_stream(ipu_b15_non_linear 640 448 2 30 m2v ${_m2v} ${_intra}
                    -q:v 3 -intra_vlc 1 -non_linear_quant 1 -qmax 28)
movie_ffmpeg_stream(ipu_dc10 640 448 2 30 m2v ${_m2v} ${_intra} -q:v 3 -dc 10)
movie_ffmpeg_stream(ipu_matrix 640 448 2 30 m2v ${_m2v} ${_intra} -q:v 3 -intra_matrix ${_intra_matrix})
string(REPEAT ",16" 63 _flat_tail)
movie_ffmpeg_stream(ipu_alternate_flat 640 448 2 30 m2v ${_m2v} ${_intra}
                    -q:v 3 -alternate_scan 1 -intra_matrix 8${_flat_tail})
# Field DCT needs fields that differ: two source pictures woven into each frame.
set(_woven "testsrc2=size=720x540:rate=60,rotate=a=0.05*n:ow=640:oh=448,noise=alls=6:allf=t,\
tinterlace=mode=interleave_top")
zo2zori_add_fixture(NAME movie-ipu_field_dct
  OUTPUT movie/ipu_field_dct.m2v movie/ipu_field_dct.yuv
  TOOLS ffmpeg
  COMMAND ffmpeg -v error -y -f lavfi -i ${_woven} -frames:v 2 ${_m2v} ${_intra} -q:v 3 -flags +ildct -top 1 -threads 1
          ipu_field_dct.m2v
  COMMAND ffmpeg -v error -y -threads 1 -idct simple -i ipu_field_dct.m2v -fps_mode passthrough -f rawvideo
          -pix_fmt yuv420p ipu_field_dct.yuv)

# Dual prime (frame pictures, no B pictures) from mpeg2enc, with both references.
string(REPLACE "WIDTH" "640" _dual_source "${_movie_source}")
string(REPLACE "HEIGHT" "448" _dual_source "${_dual_source}")
string(REPLACE "RATE" "30" _dual_source "${_dual_source}")
zo2zori_add_fixture(NAME movie-dual-prime
  OUTPUT movie/dual_prime.m2v movie/dual_prime.yuv movie/dual_prime.pgm
  TOOLS ffmpeg mpeg2enc mpeg2dec
  COMMAND ffmpeg -v error -y -f lavfi -i ${_dual_source},setfield=tff -frames:v 24 -pix_fmt yuv420p
          -field_order tt -threads 1 -f yuv4mpegpipe dual_prime.y4m
  COMMAND sh -c "\"$0\" -v 0 -M 0 -f 3 -I 1 -R 0 --dualprime-mpeg2 -b 6000 -o dual_prime.m2v < dual_prime.y4m" mpeg2enc
  COMMAND ffmpeg -v error -y -threads 1 -idct simple -i dual_prime.m2v -fps_mode passthrough -f rawvideo
          -pix_fmt yuv420p dual_prime.yuv
  COMMAND mpeg2dec -c -o pgmpipe dual_prime.m2v > dual_prime.pgm)

# The benchmark streams: 640x448 at about 6 and 15 Mbit/s.
string(REPLACE "WIDTH" "640" _bench_source "${_movie_source}")
string(REPLACE "HEIGHT" "448" _bench_source "${_bench_source}")
string(REPLACE "RATE" "30" _bench_source "${_bench_source}")
zo2zori_add_fixture(NAME movie-bench
  OUTPUT movie/bench_6m.m2v movie/bench_15m.m2v
  TOOLS ffmpeg
  COMMAND ffmpeg -v error -y -f lavfi -i ${_bench_source} -frames:v 300 ${_m2v} ${_gop} -b:v 6M -maxrate 6M
          -bufsize 1835k -threads 1 bench_6m.m2v
  COMMAND ffmpeg -v error -y -f lavfi -i ${_bench_source},noise=alls=12:allf=t -frames:v 300 ${_m2v} ${_gop}
          -b:v 15M -maxrate 15M -bufsize 1835k -threads 1 bench_15m.m2v)

# The structure streams of the test-side bit writer, with ffmpeg's and libmpeg2's decoding of each.
set(ZO2ZORI_MOVIE_STRUCTURE_STREAMS fields_top.m2v fields_bottom.m2v fields_odd_height.m2v frames.m2v
    concealment.m2v full_pel.m1v tall.m2v quantiser_zero.m2v d_pictures.m1v coefficients.m2v coefficients.m1v)
add_executable(mpeg2_structure_streams ${CMAKE_CURRENT_LIST_DIR}/mpeg2_structure_streams.cpp
               ${CMAKE_CURRENT_LIST_DIR}/mpeg2_bit_writer.cpp)
target_include_directories(mpeg2_structure_streams PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/host/abi)
target_sources(mpeg2_structure_streams PRIVATE ${PROJECT_SOURCE_DIR}/host/movie/mpeg2_tables.cpp)
set(_structure_outputs "")
set(_structure_commands COMMAND $<TARGET_FILE:mpeg2_structure_streams> .)
foreach(_stream IN LISTS ZO2ZORI_MOVIE_STRUCTURE_STREAMS)
  get_filename_component(_base ${_stream} NAME_WE)
  get_filename_component(_ext ${_stream} EXT)
  string(SUBSTRING "${_ext}" 1 -1 _ext)
  set(_base ${_base}_${_ext})
  list(APPEND _structure_outputs movie/structure/${_stream} movie/structure/${_base}.yuv movie/structure/${_base}.pgm)
  list(APPEND _structure_commands
       COMMAND ffmpeg -v error -y -threads 1 -idct simple -i ${_stream} -fps_mode passthrough -f rawvideo
               -pix_fmt yuv420p ${_base}.yuv
       COMMAND mpeg2dec -c -o pgmpipe ${_stream} > ${_base}.pgm)
endforeach()
zo2zori_add_fixture(NAME movie-structure
  OUTPUT ${_structure_outputs}
  TOOLS ffmpeg mpeg2dec
  ${_structure_commands}
  DEPENDS mpeg2_structure_streams)

# Program streams for the PSS demultiplexer, each with ffmpeg's own extraction of its streams
# (-c copy) and ffprobe's time stamps of its pictures as the stream carries them (90 kHz, display
# order; -fflags +nofillin: "N/A" where the stream has none, not a stamp ffprobe works out). MPEG-2
# packs of 2048 bytes with AC3 (private stream 1, sub-stream 0x80) and with LPCM (sub-stream
# 0xA0), one of each for every encoder thread count of ZO2ZORI_MOVIE_ENCODER_THREADS (the pictures'
# sizes, and so where the packets cut them, differ with it); an MPEG-1 system stream with MPEG
# audio (stream 0xC0); and 64x48 intra pictures, several to a packet, with AC3 (a packet there
# holds the start of one picture's headers and the next packet its picture start code).
string(REPLACE "WIDTH" "320" _pss_source "${_movie_source}")
string(REPLACE "HEIGHT" "240" _pss_source "${_pss_source}")
string(REPLACE "RATE" "30" _pss_source "${_pss_source}")
string(REPLACE "WIDTH" "64" _pss_small_source "${_movie_source}")
string(REPLACE "HEIGHT" "48" _pss_small_source "${_pss_small_source}")
string(REPLACE "RATE" "30" _pss_small_source "${_pss_small_source}")
set(_pss_pts -v error -fflags +nofillin -select_streams v:0 -show_entries frame=pts -of default=nw=1:nk=1)

# movie_pss_stream(<name> <extension> <video format> <audio format> <ffmpeg options...>): the
# stream <name>.<extension> that ffmpeg makes with the options, its video (<video format>
# mpeg2video or mpeg1video) as <name>_video.m2v or .m1v, its audio (<audio format> ac3 or data;
# empty: none) as <name>_audio.ac3 or .raw, and ffprobe's time stamps, <name>_pts.txt.
function(movie_pss_stream name extension video audio)
  if(video STREQUAL "mpeg2video")
    set(_video_file ${name}_video.m2v)
  else()
    set(_video_file ${name}_video.m1v)
  endif()
  set(_outputs movie/${name}.${extension} movie/${_video_file} movie/${name}_pts.txt)
  set(_audio_command "")
  if(audio)
    if(audio STREQUAL "ac3")
      set(_audio_file ${name}_audio.ac3)
    else()
      set(_audio_file ${name}_audio.raw)
    endif()
    list(APPEND _outputs movie/${_audio_file})
    set(_audio_command COMMAND ffmpeg -v error -y -i ${name}.${extension} -map 0:a -c copy -f ${audio} ${_audio_file})
  endif()
  zo2zori_add_fixture(NAME movie-${name}
    OUTPUT ${_outputs}
    TOOLS ffmpeg ffprobe
    COMMAND ffmpeg -v error -y ${ARGN} ${name}.${extension}
    COMMAND ffmpeg -v error -y -i ${name}.${extension} -map 0:v -c copy -f ${video} ${_video_file}
    ${_audio_command}
    COMMAND ffprobe ${_pss_pts} ${name}.${extension} > ${name}_pts.txt)
endfunction()

set(_pss_video -t 2 -bf 2 -g 15 -b:v 2M)
foreach(_threads IN LISTS ZO2ZORI_MOVIE_ENCODER_THREADS)
  movie_pss_stream(pss_ac3_threads${_threads} vob mpeg2video ac3
                   -f lavfi -i ${_pss_source} -f lavfi -i sine=frequency=440:sample_rate=48000 ${_pss_video}
                   -c:v mpeg2video -c:a ac3 -b:a 192k -threads ${_threads} -f vob)
  movie_pss_stream(pss_lpcm_threads${_threads} vob mpeg2video data
                   -f lavfi -i ${_pss_source} -f lavfi -i sine=frequency=300:sample_rate=48000 ${_pss_video}
                   -c:v mpeg2video -c:a pcm_s16be -threads ${_threads} -f vob)
endforeach()
movie_pss_stream(pss_mpeg1 mpg mpeg1video ""
                 -f lavfi -i ${_pss_source} -f lavfi -i sine=frequency=440:sample_rate=44100 ${_pss_video}
                 -c:v mpeg1video -c:a mp2 -threads 1 -f mpeg)
movie_pss_stream(pss_intra_64x48 vob mpeg2video ac3
                 -f lavfi -i ${_pss_small_source} -f lavfi -i sine=frequency=440:sample_rate=48000 -t 2 -g 1
                 -bf 0 -b:v 1M -c:v mpeg2video -c:a ac3 -b:a 192k -threads 1 -f vob)
